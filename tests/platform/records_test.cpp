// Record files and byte blocks on real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos.h"
#include "support/drives.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary directory mounted as drive C and one record file that starts out not
// open.
class DosRecords : public ::testing::Test {
 protected:
  // Closes the file a test left open, also when an ASSERT ended it early. This runs before the
  // members are destroyed, so the directory still exists at that point.
  ~DosRecords() override {
    if (f.fd >= 0) dos::Close(f);
  }
  // n records of `size` bytes, record k filled with the letter 'a' + k.
  static std::string Records(int n, int size) {
    std::string s;
    for (int k = 0; k < n; ++k) s.append(static_cast<size_t>(size), static_cast<char>('a' + k));
    return s;
  }
  TempDir c;
  // Takes the address of c, so it must be declared after it; members are destroyed in reverse
  // order, which unmounts before the directory goes.
  MountedDrives mounted{{'C', &c}};
  dos::RecordFile f;
};

// The file has 2 * 128 + 44 = 300 bytes. The size in records rounds down to 2, yet a third read
// still delivers the 44 bytes of the tail while reporting DiskRead.
TEST_F(DosRecords, AShortReadFailsButKeepsWhatCame) {
  c.Write("recipe1.dat", Records(2, 128) + std::string(44, 'z'));
  ASSERT_EQ(dos::OpenExisting(f, "RECIPE1.DAT", 128), 0);
  EXPECT_EQ(dos::FileSizeRecords(f), 2);
  std::vector<uint8_t> buf(128, 0xAA);
  ASSERT_EQ(dos::Seek(f, 1), 0);
  EXPECT_EQ(dos::ReadRecord(f, buf.data()), 0);
  EXPECT_EQ(buf[0], 'b');
  EXPECT_EQ(dos::ReadRecord(f, buf.data()), doserr::DiskRead);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + 44), std::string(44, 'z'));
  // The buffer held the 'b's of record 1 before this read, so the 84 zeros (128 - 44) were written
  // by the failing read itself.
  EXPECT_EQ(std::vector<uint8_t>(buf.begin() + 44, buf.end()), std::vector<uint8_t>(84, 0));
  EXPECT_EQ(dos::ReadRecord(f, buf.data()), doserr::DiskRead);  // at the very end
  // Seeking past the end succeeds; the error shows up at the read that follows.
  ASSERT_EQ(dos::Seek(f, 7), 0);                                  // past the end
  EXPECT_EQ(dos::ReadRecord(f, buf.data()), doserr::DiskRead);
}

TEST_F(DosRecords, WritingARecordInPlaceKeepsTheRestOfTheFile) {
  c.Write("menu.dat", Records(5, 64));
  ASSERT_EQ(dos::OpenExisting(f, "MENU.DAT", 64), 0);
  std::vector<uint8_t> rec(64, 'X');
  ASSERT_EQ(dos::Seek(f, 1), 0);
  ASSERT_EQ(dos::WriteRecord(f, rec.data()), 0);
  ASSERT_EQ(dos::Close(f), 0);
  std::string expected = Records(5, 64);
  // Record 1 of 64 bytes covers offsets 64 to 127; the records on both sides must be unchanged.
  expected.replace(64, 64, std::string(64, 'X'));
  EXPECT_EQ(c.Read("menu.dat"), expected);

  ASSERT_EQ(dos::OpenExisting(f, "MENU.DAT", 64), 0);
  ASSERT_EQ(dos::Seek(f, 6), 0);  // beyond the end: the file grows, the gap reads as zeros
  ASSERT_EQ(dos::WriteRecord(f, rec.data()), 0);
  EXPECT_EQ(dos::FileSizeRecords(f), 7);
  ASSERT_EQ(dos::Close(f), 0);
  // The five old records end at 320 and record 6 starts at 384, so 64 zero bytes lie between them
  // and the file ends at 448, which is 7 records.
  EXPECT_EQ(c.Read("menu.dat"), expected + std::string(64, '\0') + std::string(64, 'X'));
}

TEST_F(DosRecords, OpeningFailsWithTheDosErrorOfTheCause) {
  c.Write("data/recipe1.dat", "x");
  fs::create_directories(c.path() / "folder");
  // A missing last part gives FileNotFound, while a missing directory, or a file used as one,
  // gives PathNotFound. Directories and the drive root are AccessDenied, and E: is not mounted by
  // the fixture.
  const std::pair<const char*, int> cases[] = {
      {"MISSING.DAT", doserr::FileNotFound},
      {"NODIR\\RECIPE1.DAT", doserr::PathNotFound},
      {"DATA\\RECIPE1.DAT\\X", doserr::PathNotFound},
      {"FOLDER", doserr::AccessDenied},
      {"C:\\", doserr::AccessDenied},
      {"A+B.DAT", doserr::FileNotFound},
      {"E:\\RECIPE1.DAT", doserr::DriveNotReady},
  };
  for (const auto& [name, rc] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos::OpenExisting(f, name, 16), rc);
    // A failed open must leave fd at -1, since the fixture's destructor decides by fd whether
    // there is something to close.
    EXPECT_EQ(f.fd, -1);
  }
  // The one-byte file opens with a record size of 16, so a whole record is not required. The
  // stored name is the full path in upper case, whatever the caller typed.
  ASSERT_EQ(dos::OpenExisting(f, "data\\recipe1.dat", 16), 0);
  EXPECT_EQ(f.dosName, "C:\\DATA\\RECIPE1.DAT");
}

TEST_F(DosRecords, CreateTruncatesOrMakesTheFile) {
  c.Write("calvorna.cfg", "old contents that are long");
  ASSERT_EQ(dos::Create(f, "CALVORNA.CFG", 4), 0);
  EXPECT_EQ(dos::FileSizeRecords(f), 0);
  ASSERT_EQ(dos::WriteRecord(f, reinterpret_cast<const uint8_t*>("abcd")), 0);
  ASSERT_EQ(dos::Close(f), 0);
  EXPECT_EQ(c.Read("calvorna.cfg"), "abcd");

  fs::create_directories(c.path() / "folder");
  // Differs from opening in one row: a name that DOS does not allow, A+B.DAT, is PathNotFound here
  // and FileNotFound there.
  const std::pair<const char*, int> cases[] = {
      {"NODIR\\X.DAT", doserr::PathNotFound},
      {"FOLDER", doserr::AccessDenied},
      {"A+B.DAT", doserr::PathNotFound},
      {"E:\\X.DAT", doserr::DriveNotReady},
  };
  for (const auto& [name, rc] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos::Create(f, name, 4), rc);
    EXPECT_EQ(f.fd, -1);
  }
}

TEST_F(DosRecords, AHandleThatIsNotOpenIsInvalid) {
  uint8_t buf[16] = {};
  // Starts at a value other than 0, so the check below proves that a failing ReadBlock clears the
  // count.
  int got = 7;
  EXPECT_EQ(dos::Seek(f, 0), doserr::InvalidHandle);
  EXPECT_EQ(dos::ReadRecord(f, buf), doserr::InvalidHandle);
  EXPECT_EQ(dos::WriteRecord(f, buf), doserr::InvalidHandle);
  EXPECT_EQ(dos::ReadBlock(f, buf, 16, got), doserr::InvalidHandle);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(dos::WriteBlock(f, buf, 16), doserr::InvalidHandle);
  // The result is a count, so failure is reported as -1 and not as a DOS error code.
  EXPECT_EQ(dos::FileSizeRecords(f), -1);
  EXPECT_EQ(dos::Close(f), doserr::InvalidHandle);

  c.Write("x.dat", "1234");
  ASSERT_EQ(dos::OpenExisting(f, "X.DAT", 4), 0);
  // A refused seek leaves the file open: the next Close succeeds, and the one after it finds the
  // handle already closed.
  EXPECT_EQ(dos::Seek(f, -1), doserr::SeekError);
  EXPECT_EQ(dos::Close(f), 0);
  EXPECT_EQ(dos::Close(f), doserr::InvalidHandle);
}

TEST_F(DosRecords, AFileOpenedForReadingRefusesWrites) {
  c.Write("glossary.dat", "abcd");
  // The last argument, false, opens the file for reading; the tests that write leave it out.
  ASSERT_EQ(dos::OpenExisting(f, "GLOSSARY.DAT", 4, false), 0);
  EXPECT_EQ(dos::WriteRecord(f, reinterpret_cast<const uint8_t*>("wxyz")), doserr::AccessDenied);
  dos::Close(f);
  EXPECT_EQ(c.Read("glossary.dat"), "abcd");
}

TEST_F(DosRecords, BlocksCopyAFileByteForByte) {
  std::string source;
  // 7 and 256 share no factor, so each run of 256 bytes contains all byte values, among them NUL,
  // CR, LF and 0x1A, which a text-mode copy could change.
  for (int i = 0; i < 25000; ++i) source.push_back(static_cast<char>(i * 7 % 256));
  c.Write("recipe1.dat", source);
  dos::RecordFile out;
  ASSERT_EQ(dos::OpenExisting(f, "RECIPE1.DAT", 1, false), 0);
  ASSERT_EQ(dos::Create(out, "COPY.DAT", 1), 0);
  std::vector<uint8_t> block(10000);
  std::vector<int> sizes;
  int got = 0;
  // A short block is no error, unlike a short record: 25000 bytes arrive as 10000, 10000 and 5000,
  // and a count of 0 marks the end. That last pass also writes a block of 0 bytes, which must
  // succeed.
  do {
    ASSERT_EQ(dos::ReadBlock(f, block.data(), 10000, got), 0);
    sizes.push_back(got);
    ASSERT_EQ(dos::WriteBlock(out, block.data(), got), 0);
  } while (got > 0);
  // Closed by hand before the copy is compared, as the fixture's destructor looks after f alone.
  dos::Close(out);
  EXPECT_EQ(sizes, (std::vector<int>{10000, 10000, 5000, 0}));
  EXPECT_EQ(c.Read("COPY.DAT"), source);
}

TEST_F(DosRecords, AFullDiskFailsTheWriteWithDiskWrite) {
  c.Write("recipe1.dat", Records(2, 1024));
  ASSERT_EQ(dos::OpenExisting(f, "RECIPE1.DAT", 1024), 0);
  std::vector<uint8_t> rec(1024, 'N');
  // Kept outside the block so that the results are compared after the disk limit has been lifted.
  int inPlace, growing, block;
  {
    // The limit equals the present file size, 2 * 1024. Rewriting record 1 ends exactly at 2048
    // and fits; the next write starts there and has no room.
    DiskFullAfter full(2048);
    ASSERT_EQ(dos::Seek(f, 1), 0);
    inPlace = dos::WriteRecord(f, rec.data());  // within the old size: fits
    growing = dos::WriteRecord(f, rec.data());
    block = dos::WriteBlock(f, rec.data(), 10);
  }
  EXPECT_EQ(inPlace, 0);
  EXPECT_EQ(growing, doserr::DiskWrite);
  EXPECT_EQ(block, doserr::DiskWrite);
  dos::Close(f);
  EXPECT_EQ(c.Read("recipe1.dat"), std::string(1024, 'a') + std::string(1024, 'N'));
}

}  // namespace
