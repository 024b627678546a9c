#include "platform/host_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "support/rig.h"

namespace {

// Which call fails, and how: the seam counts the calls of each kind.
struct Fault {
  // Counting starts at 0, so the default -1 matches no call and leaves writes working.
  int failWrite = -1;  // this write (0 the first) fails with ENOSPC
  // Caps each write at 100 bytes, so 5000 bytes take 50 writes and the save has to go on from
  // where each one stopped.
  bool shortWrites = false;
  int failFsync = -1;  // this sync (0 the file's, 1 the directory's) fails with EIO
  bool failClose = false;
  bool failRename = false;
  int writes = 0, fsyncs = 0;
};
// Shared by the test body and the plain functions below, which get no context argument through the
// call table.
Fault fault;

ssize_t FaultyWrite(int fd, const void* data, size_t size) {
  if (fault.writes++ == fault.failWrite) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, fault.shortWrites && size > 100 ? 100 : size);
}
int FaultyFsync(int fd) {
  if (fault.fsyncs++ == fault.failFsync) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}
// The descriptor is really closed before the failure is reported, so a failing case leaks none.
int FaultyClose(int fd) {
  ::close(fd);
  if (!fault.failClose) return 0;
  errno = EDQUOT;  // as a network file system reports a full disk
  return -1;
}
int FaultyRename(const char* from, const char* to) {
  if (!fault.failRename) return ::rename(from, to);
  errno = EXDEV;
  return -1;
}

SaveCalls Faulty() {
  SaveCalls c;
  c.write = FaultyWrite;
  c.fsync = FaultyFsync;
  c.close = FaultyClose;
  c.rename = FaultyRename;
  return c;
}

TEST(PdfSave, AnyFailedStepKeepsTheOldFileAndLeavesNothingBehind) {
  const std::string bytes(5000, 'n');
  struct Case {
    const char* what;
    Fault fault;
    const char* reason;
  } cases[] = {
      {"the first write", {.failWrite = 0}, "cannot write"},
      {"a later write, after short ones", {.failWrite = 3, .shortWrites = true}, "cannot write"},
      {"the file's sync", {.failFsync = 0}, "cannot sync"},
      {"the close", {.failClose = true}, "cannot close"},
      {"the rename", {.failRename = true}, "cannot rename over"},
  };
  // In the case with failWrite 3, writes 0, 1 and 2 put down 300 bytes and the fourth fails, so a
  // partly written file has to be cleaned up.
  for (const Case& c : cases) {
    TempDir dir;
    auto path = dir.Write("book.pdf", "the good one");
    fault = c.fault;
    std::string error;
    EXPECT_FALSE(host_save::SaveWhole(path.string(), bytes, error, Faulty())) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(path.string()), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(dir.Read("book.pdf"), "the good one") << c.what;
    // The complete listing is compared, so a temporary file under whatever name would show up
    // here.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"book.pdf"}) << c.what;
  }
}

TEST(PdfSave, AFailedSyncOfTheDirectoryIsAFailure) {
  TempDir dir;
  auto path = dir.Write("book.pdf", "the good one");
  // Sync 0 succeeds and sync 1, the directory's, fails. The listing is checked afterwards, but not
  // which content book.pdf has.
  fault = {.failFsync = 1};
  std::string error;
  EXPECT_FALSE(host_save::SaveWhole(path.string(), "new", error, Faulty()));
  EXPECT_NE(error.find("cannot sync the directory"), std::string::npos) << error;
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"book.pdf"});
}

TEST(PdfSave, WritesWholeThroughShortWritesAndKeepsTheMode) {
  TempDir dir;
  auto path = dir.Write("book.pdf", "old");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  fault = {.shortWrites = true};
  const std::string bytes(5000, 'n');
  std::string error;
  ASSERT_TRUE(host_save::SaveWhole(path.string(), bytes, error, Faulty())) << error;
  EXPECT_EQ(dir.Read("book.pdf"), bytes);
  EXPECT_EQ(fault.fsyncs, 2) << "the file and its directory";
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"book.pdf"});
}

// A link where the file goes is replaced, never written through.
TEST(PdfSave, ALinkInThePlaceOfTheFileIsReplacedNotFollowed) {
  TempDir dir;
  auto victim = dir.Write("victim.txt", "not a printout");
  std::filesystem::create_symlink(victim, dir.path() / "book.pdf");
  std::string error;
  ASSERT_TRUE(host_save::SaveWhole((dir.path() / "book.pdf").string(), "pdf", error)) << error;
  EXPECT_EQ(dir.Read("victim.txt"), "not a printout");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "book.pdf"));
  EXPECT_EQ(dir.Read("book.pdf"), "pdf");
}

}  // namespace
