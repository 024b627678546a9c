// The version mark as a reader that never writes sees it: settled and
// unchanged across a read exactly when no save changed the files meanwhile,
// checked against a real writer in another process saving all the while.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "book/book_journal.h"
#include "book/book_version.h"
#include "support/drives.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Listing(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  return names;
}

// Generation g of a two-file book: both files say which generation they are.
BookSave Generation(int g) {
  BookSave save;
  save.BookDir = "C:\\";
  bookjournal::SetWhole(save, "C:\\RECIPE.INX", "index of generation " + std::to_string(g) + std::string(4000, 'i'));
  bookjournal::SetWhole(save, "C:\\RECIPE1.DAT", "data of generation " + std::to_string(g) + std::string(60000, 'd'));
  return save;
}

int GenerationIn(const std::string& bytes) {
  const size_t at = bytes.find("generation ");
  return at == std::string::npos ? -1 : std::atoi(bytes.c_str() + at + 11);
}

class BookVersionTest : public HeadlessTest {
 protected:
  TempDir dir;
  MountedDrives drives{{'C', &dir}};
};

TEST_F(BookVersionTest, ReadingTheMarkWritesNothingAndEverySaveChangesIt) {
  const bookversion::Mark none = bookversion::Read("C:\\");
  EXPECT_TRUE(none.settled) << "a book never saved by this version is settled";
  EXPECT_EQ(Listing(dir), std::set<std::string>{}) << "Read created a file";
  std::set<std::string> tags{none.tag};
  for (int g = 1; g <= 5; ++g) {
    ASSERT_EQ(bookjournal::Commit(Generation(g)), 0);
    const bookversion::Mark m = bookversion::Read("C:\\");
    EXPECT_TRUE(m.settled);
    EXPECT_TRUE(tags.insert(m.tag).second) << "save " << g << " gave a tag seen before: " << m.tag;
    EXPECT_EQ(bookversion::Read("C:\\"), m) << "the mark changes without a save";
  }
  const std::set<std::string> before = Listing(dir);
  dir.Write(".calvorna-journal", "a save under way");
  EXPECT_FALSE(bookversion::Read("C:\\").settled) << "a journal means a save not finished";
  EXPECT_EQ(Listing(dir).size(), before.size() + 1) << "Read swept or finished something";
  EXPECT_FALSE(bookversion::Read("C:\\NOWHERE\\").settled) << "a directory that is not there";
}

// The reader reads the index, waits a little, then the data file, so that a
// save falls between the two often; the mark must tell every such read.
// A reader's retries (ReadWholeVersion): a read a save ran through is read
// again, the mark of the whole read is handed back, and an unsettled book is
// never read at all.
TEST_F(BookVersionTest, AReadThatASaveRanThroughIsReadAgainUnderTheNewMark) {
  ASSERT_EQ(bookjournal::Commit(Generation(1)), 0);
  int reads = 0;
  const auto mark = bookversion::ReadWholeVersion("C:\\", {5, std::chrono::milliseconds(0), false, {}}, [&] {
    if (++reads == 1) {
      EXPECT_EQ(bookjournal::Commit(Generation(2)), 0);  // a writer meanwhile
    }
    return true;
  });
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(*mark, bookversion::Read("C:\\"));
}

TEST_F(BookVersionTest, AReaderGivesUpAfterItsTriesAndNeverReadsAnUnsettledBook) {
  ASSERT_EQ(bookjournal::Commit(Generation(1)), 0);
  int reads = 0, generation = 1;
  const bookversion::WholeReading quick{3, std::chrono::milliseconds(0), false, {}};
  EXPECT_FALSE(bookversion::ReadWholeVersion("C:\\", quick, [&] {
    ++reads;
    return bookjournal::Commit(Generation(++generation)) == 0;
  }));
  EXPECT_EQ(reads, 3);

  dir.Write(bookjournal::JournalName, "");  // a save under way
  std::vector<int> unsettled;
  reads = 0;
  const bookversion::WholeReading waiting{3, std::chrono::milliseconds(0), true, [&](int attempt) {
                                            unsettled.push_back(attempt);
                                          }};
  EXPECT_FALSE(bookversion::ReadWholeVersion("C:\\", waiting, [&] { return ++reads > 0; }));
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(unsettled, (std::vector<int>{0, 1, 2}));
}

TEST_F(BookVersionTest, AConcurrentWriterNeverSlipsATornReadPastTheMark) {
  ASSERT_EQ(bookjournal::Commit(Generation(0)), 0);
  const int saves = 120;
  const pid_t writer = fork();
  if (writer == 0) {
    for (int g = 1; g <= saves; ++g)
      if (bookjournal::Commit(Generation(g)) != 0) _exit(1);
    _exit(0);
  }
  int whole = 0, torn = 0, tornCaught = 0, unsettled = 0;
  for (int reads = 0; reads < 100000; ++reads) {
    const bookversion::Mark before = bookversion::Read("C:\\");
    const int index = GenerationIn(dir.Read("RECIPE.INX"));
    usleep(200);
    const int data = GenerationIn(dir.Read("RECIPE1.DAT"));
    const bookversion::Mark after = bookversion::Read("C:\\");
    if (!before.settled || !after.settled) ++unsettled;
    if (index != data) ++torn;
    if (bookversion::Whole(before, after)) {
      ++whole;
      EXPECT_EQ(index, data) << "a read the marks call whole mixes two versions";
    } else if (index != data) {
      ++tornCaught;
    }
    if (index == saves && data == saves) break;
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
  std::cout << "reads whole " << whole << ", torn " << torn << " (all caught: " << tornCaught << "), with a mark unsettled "
            << unsettled << "\n";
  EXPECT_GT(torn, 0) << "no save ever fell inside a read, so the test proved nothing";
  EXPECT_EQ(torn, tornCaught);
  EXPECT_GT(whole, 0);
}

}  // namespace
