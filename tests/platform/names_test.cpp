// DOS name rules on their own, without any host directory.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/dos.h"
#include "support/file_times.h"

namespace {

// The drives stand at different depths, C one directory down and D two, so a name resolved against
// the wrong drive's directory gives a visibly different path. Drives are indexed by letter, so C
// is entry 2.
dos::DosState SampleState() {
  dos::DosState s;
  s.current = 'C';
  s.drives['C' - 'A'].dir = {"CALVORNA"};
  s.drives['D' - 'A'].dir = {"DATA", "SUB"};
  return s;
}

// With mask set, wildcards are allowed in the last part of the name. For a nonzero rc the full
// name is left empty and is not compared.
struct NameCase {
  const char* input;
  bool mask;
  int rc;
  const char* full;  // expected FormatName when rc is 0
};

TEST(DosNames, NormalizeResolvesAgainstTheDirectoryOfTheNamedDrive) {
  const NameCase cases[] = {
      {"recipe.inx", false, 0, "C:\\CALVORNA\\RECIPE.INX"},
      {"\\menu.dat", false, 0, "C:\\MENU.DAT"},
      {"/menu.dat", false, 0, "C:\\MENU.DAT"},
      {"d:file.txt", false, 0, "D:\\DATA\\SUB\\FILE.TXT"},
      {"D:\\x/y\\z.t", false, 0, "D:\\X\\Y\\Z.T"},
      {"..\\..\\..\\a", false, 0, "C:\\A"},
      {"C:\\..\\..\\A", false, 0, "C:\\A"},
      {"\\..\\x", false, 0, "C:\\X"},
      {"..\\..\\b", false, 0, "C:\\B"},
      {"d:..", false, 0, "D:\\DATA"},
      {".\\a\\.\\b", false, 0, "C:\\CALVORNA\\A\\B"},
      {"a\\\\b", false, 0, "C:\\CALVORNA\\A\\B"},
      {"verylongname.text", false, 0, "C:\\CALVORNA\\VERYLONG.TEX"},
      {"notes.", false, 0, "C:\\CALVORNA\\NOTES"},
      {"~$x_1.{a}", false, 0, "C:\\CALVORNA\\~$X_1.{A}"},
      {"", false, 0, "C:\\CALVORNA"},
      {"C:", false, 0, "C:\\CALVORNA"},
      {"z:\\", false, 0, "Z:\\"},
      {"a+b.txt", false, doserr::FileNotFound, ""},
      {"a.b.c", false, doserr::FileNotFound, ""},
      {".txt", false, doserr::FileNotFound, ""},
      {"...", false, doserr::FileNotFound, ""},
      {"my file.txt", false, doserr::FileNotFound, ""},
      {"*.txt", false, doserr::FileNotFound, ""},
      {"bad dir\\x.txt", false, doserr::PathNotFound, ""},
      {"a;b\\x.txt", false, doserr::PathNotFound, ""},
      {"1:\\x", false, doserr::InvalidDrive, ""},
      {"*.txt", true, 0, "C:\\CALVORNA\\*.TXT"},
      {"d:\\data\\a?c.d*", true, 0, "D:\\DATA\\A?C.D*"},
      {"D:\\DATA\\", true, 0, "D:\\DATA\\"},
      {"a+?.txt", true, doserr::InvalidHandle, ""},
      {"*.*.*", true, doserr::InvalidHandle, ""},
      {"x y\\*.*", true, doserr::PathNotFound, ""},
      {"*\\*.*", true, doserr::PathNotFound, ""},
  };
  // Const and shared by the cases, so no name can move the current directory for the next one.
  const dos::DosState state = SampleState();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("name \"") + c.input + "\" mask " + (c.mask ? "yes" : "no"));
    dos::DosName out;
    int rc = dos::NormalizeName(c.input, state, out, c.mask);
    EXPECT_EQ(rc, c.rc);
    if (c.rc == 0) {
      EXPECT_EQ(dos::FormatName(out), c.full);
    }
  }
}

// Stricter than the rules for typed names: a name typed as "notes." loses its dot and a long one
// is cut, but a host name that would need either is hidden. Cutting could make two host files
// share one DOS name.
TEST(DosNames, HostNamesThatAreNot83AreInvisible) {
  struct Case {
    const char* host;
    const char* dos;  // nullptr: invisible
  };
  const Case cases[] = {
      {"recipe.inx", "RECIPE.INX"},
      {"Keybrd11.Hlp", "KEYBRD11.HLP"},
      {"12345678.123", "12345678.123"},
      {"README", "README"},
      {"~$x.tmp", "~$X.TMP"},
      {"LongFileName.txt", nullptr},
      {"123456789", nullptr},
      {"abc.text", nullptr},
      {".profile", nullptr},
      {"a b.txt", nullptr},
      {"a.b.c", nullptr},
      {"abc.", nullptr},
      {"caf\xc3\xa9.txt", nullptr},
      {"a+b", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("host name \"") + c.host + "\"");
    std::string out;
    bool visible = dos::HostNameToDos(c.host, out);
    // The output string is checked only for visible names; what it holds for the others is left
    // open.
    EXPECT_EQ(visible, c.dos != nullptr);
    if (c.dos) {
      EXPECT_EQ(out, c.dos);
    }
  }
}

// Name and extension are matched separately, and a mask without an extension asks for an empty
// one, so "*" takes README but not A.TXT. For AC.DAT against "A?C.D*", the "?" uses up the C and
// the mask's own C has nothing left to match, so it fails. A "?" may stand for nothing only where
// the name part has ended.
TEST(DosNames, MasksMatchNameAndExtensionApart) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  const Case cases[] = {
      {"A.TXT", "*.*", true},       {"README", "*.*", true},
      {"README", "*", true},        {"A.TXT", "*", false},
      {"A", "*.", true},            {"A.B", "*.", false},
      {"A.TXT", "*.TXT", true},     {"A.TX", "*.TXT", false},
      {"A.TXT", "*.TX", false},     {"ABC.DAT", "A?C.D*", true},
      {"AXC.DOC", "A?C.D*", true},  {"AXC.D", "A?C.D*", true},
      {"ABC.TXT", "A?C.D*", false}, {"AC.DAT", "A?C.D*", false},
      {"FILE.TXT", "FILE?.TXT", true},   // "?" also matches nothing at the end
      {"FILE1.TXT", "FILE?.TXT", true},  {"FILE12.TXT", "FILE?.TXT", false},
      {"ABC.TXT", "A*Z.TXT", true},      // "*" fills the part; what follows is ignored
      {"KEYBRD11.HLP", "KEYBRD?.HLP", false},
      {"KEYBRD1.HLP", "KEYBRD?.HLP", true},
      {"X.TXT", "?.TXT", true},     {"XY.TXT", "?.TXT", false},
      {"RECIPE.INX", "RECIPE.INX", true}, {"RECIPE.INX", "RECIPE.IN", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " against " + c.mask);
    EXPECT_EQ(dos::MatchesMask(c.name, c.mask), c.match);
  }
}

// The limit is 2147483647, the largest signed 32-bit value. Larger counts must stop there and not
// be cut to their low 32 bits, which would turn 1 << 40 into 0.
TEST(DosNames, ByteCountsNeverPassTheSignedLimit) {
  const std::pair<uint64_t, int64_t> cases[] = {
      {0, 0},
      {1500000000, 1500000000},
      {2147483647, 2147483647},
      {2147483648ull, 2147483647},
      {4294967296ull + 5, 2147483647},  // would wrap to 5 in 32 bits
      {1ull << 40, 2147483647},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(dos::CapBytes(in), out);
  }
}

// Builds the expected value with the date in the high 16 bits and the time in the low 16; s2
// counts two-second units. For 2024-03-15 13:45:58 the date is 44 << 9 | 3 << 5 | 15 = 22639 and
// the time 13 << 11 | 45 << 5 | 29 = 28093. The date is made unsigned before the shift by 16,
// because late years such as 2107 would overflow a signed int.
uint32_t Packed(int y, int mo, int d, int h, int mi, int s2) {
  return static_cast<uint32_t>((y - 1980) << 9 | mo << 5 | d) << 16 | static_cast<uint32_t>(h << 11 | mi << 5 | s2);
}

// Times are read as local time. Seven bits for the year reach from 1980 to 2107, and a time
// outside that range becomes the nearest end as a whole: noon on 1 June 1975 gives midnight on 1
// January 1980, without keeping its month or hour.
TEST(DosNames, HostTimesPackIntoDosDateAndTime) {
  struct Case {
    std::time_t t;
    uint32_t packed;
  };
  const Case cases[] = {
      {LocalTime(2024, 3, 15, 13, 45, 58), Packed(2024, 3, 15, 13, 45, 29)},
      {LocalTime(2024, 3, 15, 13, 45, 59), Packed(2024, 3, 15, 13, 45, 29)},  // two-second steps
      {LocalTime(1980, 1, 1, 0, 0, 0), Packed(1980, 1, 1, 0, 0, 0)},
      {LocalTime(1975, 6, 1, 12, 0, 0), Packed(1980, 1, 1, 0, 0, 0)},
      {LocalTime(2107, 12, 31, 23, 59, 58), Packed(2107, 12, 31, 23, 59, 29)},
      {LocalTime(2150, 1, 1, 0, 0, 0), Packed(2107, 12, 31, 23, 59, 29)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<long long>(c.t));
    EXPECT_EQ(dos::PackDosTime(c.t), c.packed);
  }
}

// Several host errors share one DOS number: a read-only file system and a directory that is not
// empty both become AccessDenied, while a full disk, an exceeded quota and a file grown too large
// all become DiskWrite.
TEST(DosNames, HostErrorsMapToDosErrorNumbers) {
  const std::pair<int, int> cases[] = {
      {ENOENT, doserr::FileNotFound}, {ENOTDIR, doserr::PathNotFound}, {EMFILE, doserr::TooManyFiles},
      {EACCES, doserr::AccessDenied}, {EROFS, doserr::AccessDenied},   {ENOTEMPTY, doserr::AccessDenied},
      {ELOOP, doserr::AccessDenied},  {EBADF, doserr::InvalidHandle},  {EXDEV, doserr::NotSameDevice},
      {ENOSPC, doserr::DiskWrite},    {EDQUOT, doserr::DiskWrite},     {EFBIG, doserr::DiskWrite},
      {EIO, doserr::DriveNotReady},
  };
  for (const auto& [err, dosErr] : cases) {
    SCOPED_TRACE(err);
    EXPECT_EQ(dos::ErrnoToDos(err), dosErr);
  }
}

}  // namespace
