// How DOS names meet host names: case, invisible names, fresh lookups and the
// walls of a drive.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos.h"
#include "support/drives.h"

namespace fs = std::filesystem;

namespace {

// Collects names in the order the search gives them, and the tests compare that order too. Any
// nonzero code ends the loop, so a failed search looks the same as one without matches.
// Directories are listed along with files.
std::vector<std::string> ListAll(const std::string& mask) {
  std::vector<std::string> names;
  dos::SearchRec rec;
  for (int rc = dos::FindFirst(mask, dosattr::AnyFile, rec); rc == 0; rc = dos::FindNext(rec))
    names.push_back(rec.name);
  return names;
}

// Sorted because directory_iterator promises no order. The sort goes by bytes, so upper case names
// come before lower case ones, as SUB before recipe.inx.
std::vector<std::string> HostNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DosLookup : public ::testing::Test {
 protected:
  // Declared before mounted, which keeps a pointer to c: members are built in this order and
  // destroyed in reverse, so the directory outlives the mount. The directory outside belongs to no
  // drive.
  TempDir c, outside;
  MountedDrives mounted{{'C', &c}};
};

TEST_F(DosLookup, HostNamesAreFoundWhateverTheirCase) {
  c.Write("recipe.inx", "index");
  c.Write("Data/Menu.Dat", "menu");
  std::string bytes;
  EXPECT_EQ(dos::ReadFileBytes("RECIPE.INX", bytes), 0);
  EXPECT_EQ(bytes, "index");
  EXPECT_EQ(dos::ReadFileBytes("c:\\data\\MENU.dat", bytes), 0);
  EXPECT_EQ(bytes, "menu");
  EXPECT_EQ(dos::ChangeDir("\\DATA"), 0);
  // The mask names the root in full because the current directory is now DATA.
  EXPECT_EQ(ListAll("C:\\*.*"), (std::vector<std::string>{"DATA", "RECIPE.INX"}));
}

TEST_F(DosLookup, NewNamesAreUpperCaseAndOldHostNamesAreKept) {
  c.Write("recipe.inx", "old");
  dos::RecordFile f;
  ASSERT_EQ(dos::Create(f, "new.dat", 4), 0);
  dos::Close(f);
  ASSERT_EQ(dos::WriteFileBytes("notes.txt", "n"), 0);
  ASSERT_EQ(dos::MakeDir("sub"), 0);
  ASSERT_EQ(dos::WriteFileBytes("RECIPE.INX", "new"), 0);  // replaces recipe.inx in place
  ASSERT_EQ(dos::Rename("notes.txt", "memo.txt"), 0);
  // The names DOS created, or gave in the rename, are upper case on the host, while the
  // overwritten recipe.inx keeps its spelling.
  EXPECT_EQ(HostNames(c.path()), (std::vector<std::string>{"MEMO.TXT", "NEW.DAT", "SUB", "recipe.inx"}));
  EXPECT_EQ(c.Read("recipe.inx"), "new");
}

// Needs a host file system that tells case apart; otherwise the second write would replace the
// first file.
TEST_F(DosLookup, NamesDifferingOnlyInCaseShowAsOne) {
  c.Write("A.TXT", "upper");
  c.Write("a.txt", "lower");
  EXPECT_EQ(ListAll("*.*"), std::vector<std::string>{"A.TXT"});
  std::string bytes;
  // Even the exact host spelling a.txt opens A.TXT, since 'A' (0x41) sorts before 'a' (0x61).
  // Listing and opening thus agree on which file the name means.
  ASSERT_EQ(dos::ReadFileBytes("a.txt", bytes), 0);
  EXPECT_EQ(bytes, "upper");  // the first host name in byte order
}

// The files are changed on the host behind the DOS layer's back, so a directory listing or a
// failed lookup remembered from an earlier call would give a wrong answer here.
TEST_F(DosLookup, EveryCallLooksAtTheHostAgain) {
  EXPECT_FALSE(dos::TextFileExists("LATER.TXT"));
  EXPECT_TRUE(ListAll("*.*").empty());
  c.Write("later.txt", "1");
  EXPECT_TRUE(dos::TextFileExists("LATER.TXT"));
  EXPECT_EQ(ListAll("*.*"), std::vector<std::string>{"LATER.TXT"});
  fs::rename(c.path() / "later.txt", c.path() / "Other.txt");
  EXPECT_FALSE(dos::TextFileExists("LATER.TXT"));
  EXPECT_TRUE(dos::TextFileExists("OTHER.TXT"));
  fs::remove(c.path() / "Other.txt");
  EXPECT_FALSE(dos::TextFileExists("OTHER.TXT"));
}

TEST_F(DosLookup, HostNamesThatAreNotDosNamesCannotBeSeenOrReached) {
  c.Write("LongFileName.txt", "long");
  c.Write(".hidden", "h");
  c.Write("two words.txt", "w");
  c.Write("Long Directory/inner.txt", "i");
  c.Write("ok.txt", "ok");
  EXPECT_EQ(ListAll("*.*"), std::vector<std::string>{"OK.TXT"});
  std::string bytes;
  EXPECT_EQ(dos::ReadFileBytes("LONGFILE.TXT", bytes), doserr::FileNotFound);  // no cutting of host names
  // A typed name is cut to 8.3, so this asks for LONGFILE.TXT as well, and the host's long name
  // still does not match it.
  EXPECT_EQ(dos::ReadFileBytes("LONGFILENAME.TXT", bytes), doserr::FileNotFound);
  EXPECT_EQ(dos::ChangeDir("LONG"), doserr::PathNotFound);
  // Deleting the directory from DOS would need the host name; it stays.
  EXPECT_EQ(dos::RemoveDir("LONGDIRE"), doserr::PathNotFound);
  EXPECT_TRUE(fs::exists(c.path() / "Long Directory" / "inner.txt"));
}

TEST_F(DosLookup, NoPathLeadsOutOfTheDrive) {
  outside.Write("secret.txt", "secret");
  fs::create_directory_symlink("/etc", c.path() / "etc");
  fs::create_directory_symlink(outside.path(), c.path() / "outdir");
  fs::create_symlink(outside.path() / "secret.txt", c.path() / "secret.txt");
  fs::create_symlink(outside.path() / "secret.txt", c.path() / "SECRET.DAT");
  c.Write("sub/x.txt", "x");
  // Starting one level down makes the ".." cases climb through a real parent before they reach the
  // root.
  ASSERT_EQ(dos::ChangeDir("SUB"), 0);

  struct Case {
    const char* name;
    int rc;
  };
  // The code tells where the lookup stopped: a link out of the drive in the directory part gives
  // PathNotFound, and one as the last name gives FileNotFound.
  const Case reads[] = {
      {"..\\..\\..\\etc\\passwd", doserr::PathNotFound},  // ".." stops at C:\, which has no ETC
      {"/etc/passwd", doserr::PathNotFound},              // a host path is just a DOS path
      {"\\ETC\\PASSWD", doserr::PathNotFound},            // link to /etc
      {"\\OUTDIR\\SECRET.TXT", doserr::PathNotFound},     // link to a directory outside
      {"\\SECRET.TXT", doserr::FileNotFound},             // link to a file outside
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.name);
    std::string bytes;
    EXPECT_EQ(dos::ReadFileBytes(r.name, bytes), r.rc);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(dos::TextFileExists(r.name));
  }
  EXPECT_EQ(dos::ChangeDir("\\OUTDIR"), doserr::PathNotFound);
  // One step leads from SUB to the root and the other two stay there, which counts as success.
  EXPECT_EQ(dos::ChangeDir("..\\..\\.."), 0);
  EXPECT_EQ(dos::CurrentDir(), "C:\\");
  // The four links are on the host but are not listed, since each leads out of the drive.
  EXPECT_EQ(ListAll("C:\\*.*"), std::vector<std::string>{"SUB"});

  // Writing through the links: refused, and the outside stays as it was.
  dos::RecordFile f;
  EXPECT_EQ(dos::Create(f, "\\OUTDIR\\NEW.TXT", 1), doserr::PathNotFound);
  // Lookups do not see the link, yet its name is taken on the host. Creating, writing or renaming
  // onto it is therefore denied, whereas deleting it finds no file.
  EXPECT_EQ(dos::Create(f, "\\SECRET.DAT", 1), doserr::AccessDenied);
  EXPECT_EQ(dos::WriteFileBytes("\\SECRET.DAT", "overwritten"), doserr::AccessDenied);
  EXPECT_EQ(dos::Delete("\\SECRET.DAT"), doserr::FileNotFound);
  EXPECT_EQ(dos::Rename("\\SUB\\X.TXT", "\\SECRET.DAT"), doserr::AccessDenied);
  // Both failed Create calls must leave the record file closed.
  EXPECT_EQ(f.fd, -1);
  EXPECT_EQ(outside.Read("secret.txt"), "secret");
  EXPECT_EQ(HostNames(outside.path()), std::vector<std::string>{"secret.txt"});
  EXPECT_TRUE(fs::is_symlink(c.path() / "SECRET.DAT"));
}

}  // namespace
