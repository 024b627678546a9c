// Whole files, text lines, deleting and renaming.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/dos.h"
#include "support/drives.h"

namespace fs = std::filesystem;

namespace {

// Maps two empty temporary directories as C: and D:. As mounted takes the addresses of c and d, it
// has to be declared after them.
class DosFiles : public ::testing::Test {
 protected:
  // Host entries of a directory, hidden ones included.
  static std::vector<std::string> HostNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir c, d;
  MountedDrives mounted{{'C', &c}, {'D', &d}};
};

using Lines = std::vector<std::string>;

TEST_F(DosFiles, TextLinesEndAtCrLfCrOrLfAndAtByte26) {
  // CR LF together ends one line, but a lone CR or LF also ends one, so "A\n\rB" has an empty line
  // in the middle. A line end at the very end opens no further line. Byte 26 ends the text and
  // drops all that follows; right after a line end it adds no empty line. One literal is split
  // after \x1a because the hex escape would otherwise take in the B as a digit.
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"ABC\r\nDEF", {"ABC", "DEF"}},
      {"ABC\r\n", {"ABC"}},
      {"ABC\r\n\r\n", {"ABC", ""}},
      {"A\rB\nC", {"A", "B", "C"}},
      {"A\n\rB", {"A", "", "B"}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"\r\n", {""}},
      {"", {}},
      {"A\x1a" "B\r\nC", {"A"}},
      {"\x1a", {}},
      {"AB\r\n\x1a\r\nC", {"AB"}},
      {"tab\there \x01", {"tab\there \x01"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::PrintToString(tc.bytes));
    c.Write("help.hlp", tc.bytes);
    // The old entry shows that the reader replaces the contents of lines, even when the file is
    // empty.
    Lines lines{"stale"};
    ASSERT_EQ(dos::ReadTextLines("HELP.HLP", lines), 0);
    EXPECT_EQ(lines, tc.lines);
    EXPECT_EQ(dos::SplitTextLines(tc.bytes), tc.lines) << "the same lines from memory";
  }
  // A failed read must empty the list as well, so a caller cannot mistake old lines for the
  // file's.
  Lines lines{"stale"};
  EXPECT_EQ(dos::ReadTextLines("NONE.HLP", lines), doserr::FileNotFound);
  EXPECT_TRUE(lines.empty());
}

TEST_F(DosFiles, WrittenLinesReadBack) {
  const Lines lines{"first", "", "third"};
  ASSERT_EQ(dos::WriteTextLines("notes.txt", lines), 0);
  // The last line gets its CR LF too, and an empty line is a CR LF alone. A new file gets the
  // upper-case DOS name on the host.
  EXPECT_EQ(c.Read("NOTES.TXT"), "first\r\n\r\nthird\r\n");
  Lines back;
  ASSERT_EQ(dos::ReadTextLines("NOTES.TXT", back), 0);
  EXPECT_EQ(back, lines);
}

TEST_F(DosFiles, TextFileExistsOnlyForAReadableFile) {
  c.Write("logo/cvnlog.asc", "logo");
  // A directory, a missing drive and an invalid name all give a plain false; no error code comes
  // back.
  const std::pair<const char*, bool> cases[] = {
      {"LOGO\\CVNLOG.ASC", true}, {"c:logo/cvnlog.asc", true}, {"LOGO", false},
      {"LOGO\\NONE.ASC", false},  {"E:\\CVNLOG.ASC", false},   {"A+B", false},
  };
  for (const auto& [name, exists] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos::TextFileExists(name), exists);
  }
}

TEST_F(DosFiles, AWriteThatRunsOutOfDiskKeepsTheGoodFile) {
  c.Write("notes.txt", "the good text");
  const std::string big(5000, 'n');
  int rc;
  {
    // The 5000 bytes exceed the 1000 given to full, so the write breaks off midway. The inner
    // block ends full's life before the file is read back.
    DiskFullAfter full(1000);
    rc = dos::WriteFileBytes("NOTES.TXT", big);
  }
  EXPECT_EQ(rc, doserr::DiskWrite);
  EXPECT_EQ(c.Read("notes.txt"), "the good text");
  // HostNames lists hidden entries too, so a leftover under a hidden name would show up here.
  EXPECT_EQ(HostNames(c.path()), std::vector<std::string>{"notes.txt"});  // no temporary file left
}

TEST_F(DosFiles, AWriteThatCannotStartKeepsTheGoodFile) {
  c.Write("keep/notes.txt", "the good text");
  fs::create_directories(c.path() / "folder");
  const std::pair<const char*, int> cases[] = {
      {"NODIR\\NOTES.TXT", doserr::PathNotFound},
      {"FOLDER", doserr::AccessDenied},
      {"KEEP\\A+B.TXT", doserr::PathNotFound},
      {"E:\\NOTES.TXT", doserr::DriveNotReady},
  };
  for (const auto& [name, rc] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos::WriteFileBytes(name, "new"), rc);
  }
  if (geteuid() != 0) {  // root writes into read-only directories anyway
    // Mode 0555 leaves the file itself writable but bars new entries in its directory. The write
    // must then fail and not overwrite the old text in place.
    ASSERT_EQ(chmod((c.path() / "keep").c_str(), 0555), 0);
    EXPECT_EQ(dos::WriteFileBytes("KEEP\\NOTES.TXT", "new"), doserr::AccessDenied);
    // Gives the write permission back, without which the directory's entries could not be removed
    // afterwards.
    chmod((c.path() / "keep").c_str(), 0755);
  }
  EXPECT_EQ(c.Read("keep/notes.txt"), "the good text");
  EXPECT_EQ(HostNames(c.path() / "keep"), std::vector<std::string>{"notes.txt"});
}

TEST_F(DosFiles, ReplacingAFileKeepsItsHostNameAndPermissions) {
  auto path = c.Write("menu.dat", "old");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(dos::WriteFileBytes("MENU.DAT", "new and longer"), 0);
  struct stat st {};
  // Looks the file up by its old lower-case name: on a case-sensitive host a replacement stored as
  // MENU.DAT would not be found here.
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  std::string bytes;
  ASSERT_EQ(dos::ReadFileBytes("menu.dat", bytes), 0);
  EXPECT_EQ(bytes, "new and longer");
  ASSERT_EQ(dos::WriteFileBytes("MENU.DAT", ""), 0);
  EXPECT_EQ(c.Read("menu.dat"), "");
}

TEST_F(DosFiles, AReadOnlyFileCannotBeChangedWhoeverRunsUs) {
  auto path = c.Write("glossary.dat", "terms");
  // Root may open a 0444 file for writing, and deleting depends on the directory's permissions,
  // not the file's. The refusals below therefore have to come from a check of the file's own mode.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  dos::RecordFile f;
  // The last argument asks for write access: true is refused here, while false succeeds further
  // down.
  EXPECT_EQ(dos::OpenExisting(f, "GLOSSARY.DAT", 1, true), doserr::AccessDenied);
  EXPECT_EQ(dos::Create(f, "GLOSSARY.DAT", 1), doserr::AccessDenied);
  EXPECT_EQ(dos::WriteFileBytes("GLOSSARY.DAT", "gone"), doserr::AccessDenied);
  EXPECT_EQ(dos::Delete("GLOSSARY.DAT"), doserr::AccessDenied);
  // A failed open or create leaves no descriptor behind that would need closing.
  EXPECT_EQ(f.fd, -1);
  EXPECT_EQ(c.Read("glossary.dat"), "terms");
  ASSERT_EQ(dos::OpenExisting(f, "GLOSSARY.DAT", 1, false), 0);  // reading is fine
  dos::Close(f);
  EXPECT_EQ(dos::Rename("GLOSSARY.DAT", "TERMS.DAT"), 0);  // as DOS allowed
}

TEST_F(DosFiles, RenameAndDeleteSayWhyTheyFail) {
  c.Write("a.txt", "A");
  c.Write("b.txt", "B");
  fs::create_directories(c.path() / "folder");
  struct Case {
    const char* from;
    const char* to;
    int rc;
  };
  // The host's own rename would silently replace an existing file, so the target has to be checked
  // first. A name that differs only in case is the same DOS file and counts as existing.
  const Case renames[] = {
      {"MISSING.TXT", "NEW.TXT", doserr::FileNotFound},
      {"A.TXT", "B.TXT", doserr::AccessDenied},    // the target exists
      {"A.TXT", "a.txt", doserr::AccessDenied},    // the same file
      {"A.TXT", "FOLDER", doserr::AccessDenied},
      {"A.TXT", "NODIR\\A.TXT", doserr::PathNotFound},
      {"A.TXT", "D:\\A.TXT", doserr::NotSameDevice},
      {"A.TXT", "A+B.TXT", doserr::PathNotFound},
      {"E:\\A.TXT", "E:\\B.TXT", doserr::DriveNotReady},
  };
  for (const auto& r : renames) {
    SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
    EXPECT_EQ(dos::Rename(r.from, r.to), r.rc);
  }
  // None of the refused renames may have moved or overwritten either file.
  EXPECT_EQ(c.Read("a.txt"), "A");
  EXPECT_EQ(c.Read("b.txt"), "B");

  const std::pair<const char*, int> deletes[] = {
      {"MISSING.TXT", doserr::FileNotFound},
      {"FOLDER", doserr::AccessDenied},
      {"NODIR\\A.TXT", doserr::PathNotFound},
      {"E:\\A.TXT", doserr::DriveNotReady},
  };
  for (const auto& [name, rc] : deletes) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos::Delete(name), rc);
  }
  EXPECT_TRUE(fs::is_directory(c.path() / "folder"));
}

TEST_F(DosFiles, RenameMovesWithinADriveAndDeleteRemoves) {
  c.Write("a.txt", "A");
  fs::create_directories(c.path() / "folder");
  ASSERT_EQ(dos::Rename("a.txt", "folder\\moved.txt"), 0);
  // The new name was typed in lower case but is stored in upper case, while the existing folder
  // keeps its host spelling.
  EXPECT_EQ(c.Read("folder/MOVED.TXT"), "A");
  EXPECT_FALSE(fs::exists(c.path() / "a.txt"));
  ASSERT_EQ(dos::Delete("FOLDER\\MOVED.TXT"), 0);
  EXPECT_TRUE(fs::is_empty(c.path() / "folder"));
  EXPECT_EQ(dos::Delete("FOLDER\\MOVED.TXT"), doserr::FileNotFound);
}

}  // namespace
