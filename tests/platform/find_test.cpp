// FindFirst and FindNext on a real directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos.h"
#include "support/drives.h"
#include "support/file_times.h"

namespace fs = std::filesystem;

namespace {

// Fills C:\LIST with nine empty files of mixed case and two directories, then makes it current, so
// that a mask without a path searches it.
class DosFind : public ::testing::Test {
 protected:
  DosFind() {
    for (const char* name : {"a.txt", "B.TXT", "readme", "abc.dat", "axc.doc", "recipe1.dat", "Recipe2.DAT",
                             "keybrd11.hlp", "keybrd1.hlp"})
      c.Write(std::string("list/") + name, "");
    fs::create_directories(c.path() / "list" / "sub");
    fs::create_directories(c.path() / "list" / "docs.old");
    // EXPECT and not ASSERT, because an ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(dos::ChangeDir("C:\\LIST"), 0);
  }
  // Every name the search delivers, and the code that ended it.
  std::vector<std::string> Names(const std::string& mask, uint8_t attr, int& endRc) {
    std::vector<std::string> names;
    dos::SearchRec rec;
    int rc = dos::FindFirst(mask, attr, rec);
    // The search keeps its place in rec, so the record FindFirst filled must be the one passed to
    // each FindNext.
    for (; rc == 0; rc = dos::FindNext(rec)) names.push_back(rec.name);
    endRc = rc;
    return names;
  }
  TempDir c;
  MountedDrives mounted{{'C', &c}};
};

using NameList = std::vector<std::string>;

TEST_F(DosFind, MasksAndAttributesChooseTheEntriesInNameOrder) {
  // Names come back in upper case and sorted, whatever their host spelling. Directory adds
  // directories to the ordinary files and does not replace them; "." and ".." are not listed. "*"
  // without a dot matches only names without an extension, hence README alone, and "?" in
  // KEYBRD?.HLP stands for one character, which leaves out KEYBRD11.HLP.
  struct Case {
    const char* mask;
    uint8_t attr;
    NameList expected;
  };
  const Case cases[] = {
      {"*.*", 0, {"A.TXT", "ABC.DAT", "AXC.DOC", "B.TXT", "KEYBRD1.HLP", "KEYBRD11.HLP", "README", "RECIPE1.DAT", "RECIPE2.DAT"}},
      {"*.*", dosattr::Directory,
       {"A.TXT", "ABC.DAT", "AXC.DOC", "B.TXT", "DOCS.OLD", "KEYBRD1.HLP", "KEYBRD11.HLP", "README", "RECIPE1.DAT",
        "RECIPE2.DAT", "SUB"}},
      {"*.TXT", 0, {"A.TXT", "B.TXT"}},
      {"c:\\list\\*.txt", 0, {"A.TXT", "B.TXT"}},
      {"A?C.D*", 0, {"ABC.DAT", "AXC.DOC"}},
      {"RECIPE?.DAT", 0, {"RECIPE1.DAT", "RECIPE2.DAT"}},
      {"KEYBRD?.HLP", 0, {"KEYBRD1.HLP"}},
      {"*", 0, {"README"}},
      {"?.TXT", 0, {"A.TXT", "B.TXT"}},
      {"b.txt", 0, {"B.TXT"}},
      {"SUB", dosattr::Directory, {"SUB"}},
      {"*.OLD", dosattr::Directory | dosattr::Hidden, {"DOCS.OLD"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " attr " + std::to_string(c.attr));
    int endRc = -1;
    EXPECT_EQ(Names(c.mask, c.attr, endRc), c.expected);
    EXPECT_EQ(endRc, doserr::NoMoreFiles);
  }
}

TEST_F(DosFind, ASearchThatCannotStartSaysWhy) {
  // A valid mask without a match gives NoMoreFiles, a directory that is missing or is a file gives
  // PathNotFound, and a malformed mask gives InvalidHandle.
  const std::pair<const char*, int> cases[] = {
      {"*.XYZ", doserr::NoMoreFiles},
      {"SUB", doserr::NoMoreFiles},  // a directory is no ordinary file
      {"C:\\LIST\\", doserr::NoMoreFiles},
      {"C:\\LIST\\NOPE\\*.*", doserr::PathNotFound},
      {"C:\\LIST\\A.TXT\\*.*", doserr::PathNotFound},
      {"A+B.*", doserr::InvalidHandle},
      {"*.*.*", doserr::InvalidHandle},
      {"E:\\*.*", doserr::DriveNotReady},
      {"1:*.*", doserr::InvalidDrive},
  };
  for (const auto& [mask, rc] : cases) {
    SCOPED_TRACE(mask);
    dos::SearchRec rec;
    EXPECT_EQ(dos::FindFirst(mask, 0, rec), rc);
    // Whatever code FindFirst gave, the record must be fit for FindNext, which then reports the
    // end.
    EXPECT_EQ(dos::FindNext(rec), doserr::NoMoreFiles);
  }
}

TEST_F(DosFind, AnEndedSearchStaysEnded) {
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("B.TXT", 0, rec), 0);
  EXPECT_EQ(dos::FindNext(rec), doserr::NoMoreFiles);
  EXPECT_EQ(dos::FindNext(rec), doserr::NoMoreFiles);
  // Reaching the end leaves the last entry found in the record.
  EXPECT_EQ(rec.name, "B.TXT");
}

TEST_F(DosFind, EntriesCarrySizeDateTimeAndAttributes) {
  c.Write("list/a.txt", "twelve bytes");
  ASSERT_TRUE(SetFileTime(c.path() / "list" / "a.txt", LocalTime(2024, 3, 15, 13, 45, 58)));
  ASSERT_EQ(chmod((c.path() / "list" / "B.TXT").c_str(), 0444), 0);

  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("?.TXT", 0, rec), 0);
  EXPECT_EQ(rec.name, "A.TXT");
  EXPECT_EQ(rec.size, 12);
  EXPECT_EQ(rec.attr, dosattr::Archive);
  // The date is in the high 16 bits and the time in the low ones. The year counts from 1980, so
  // 2024 is 44, and seconds are stored in steps of two, so 58 becomes 29.
  EXPECT_EQ(rec.time, uint32_t{(44u << 9 | 3u << 5 | 15u) << 16 | (13u << 11 | 45u << 5 | 29u)});
  ASSERT_EQ(dos::FindNext(rec), 0);
  EXPECT_EQ(rec.name, "B.TXT");
  // Taking away the write permission adds ReadOnly, and the file is still found with attribute 0.
  EXPECT_EQ(rec.attr, dosattr::Archive | dosattr::ReadOnly);

  ASSERT_EQ(dos::FindFirst("SUB", dosattr::Directory, rec), 0);
  EXPECT_EQ(rec.attr, dosattr::Directory);
  EXPECT_EQ(rec.size, 0);
}

}  // namespace
