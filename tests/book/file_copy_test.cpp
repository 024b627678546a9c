// Copying one file: binary files byte for byte in blocks, text files line by
// line with CR LF ends and lines cut to 255 characters.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "book/book_copy.h"
#include "support/drives.h"
#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

// A program disk in A: and a hard disk in C:, as the installer copies.
class FileCopyTest : public HeadlessTest {
 protected:
  // Declared before the drives that point to them, so that they are destroyed after the drives.
  TempDir disk, hardC;
  MountedDrives drives{{'A', &disk}, {'C', &hardC}};
};

TEST_F(FileCopyTest, BinaryCopiesAreExactAcrossBlockEdges) {
  fs::create_directory(hardC.path() / "OUT");
  for (size_t size : {0, 1, 9999, 10000, 10001, 30000}) {
    // Byte 26 and CR LF mean something to a text copy, so they show that a binary copy passes them
    // through. The size counts only the pattern before them.
    const std::string bytes = PatternBytes(size) + (size ? "\x1a\r\n" : "");
    disk.Write("SOURCE.BIN", bytes);
    // Starts at -1, so the 0 expected below must have been set by the copy itself.
    int error = -1;
    // The copy functions return true on failure.
    EXPECT_FALSE(CopyBinaryFile("A:\\SOURCE.BIN", "C:\\OUT\\COPY.BIN", error)) << size;
    EXPECT_EQ(error, 0) << size;
    EXPECT_EQ(hardC.Read("OUT/COPY.BIN"), bytes) << size;
    // Without this, a copy that wrote nothing could pass on the file of the round before.
    fs::remove(hardC.path() / "OUT" / "COPY.BIN");
  }
}

TEST_F(FileCopyTest, TextCopiesEndEveryLineWithCrLf) {
  fs::create_directory(hardC.path() / "OUT");
  const std::string longLine(300, 'L');
  struct Case {
    const char* what;
    // A lone LF or CR ends a line, and a last line without an end is given one, so "THREE" becomes
    // "THREE\r\n". Of 300 characters the last 45 are dropped, not carried to a new line. The
    // literal with byte 26 is split because the D of DROPPED would otherwise be read as a third
    // hex digit.
    std::string source, copy;
  } cases[] = {
      {"unix and old mac line ends", "ONE\nTWO\rTHREE", "ONE\r\nTWO\r\nTHREE\r\n"},
      {"a line longer than 255 characters", longLine + "\r\nNEXT\r\n", longLine.substr(0, 255) + "\r\nNEXT\r\n"},
      {"byte 26 ends the text", "KEPT\r\n\x1a" "DROPPED\r\n", "KEPT\r\n"},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    disk.Write("SOURCE.TXT", c.source);
    int error = -1;
    EXPECT_FALSE(CopyTextFile("A:\\SOURCE.TXT", "C:\\OUT\\COPY.TXT", error)) << c.what;
    EXPECT_EQ(hardC.Read("OUT/COPY.TXT"), c.copy) << c.what;
    fs::remove(hardC.path() / "OUT" / "COPY.TXT");
  }
}

TEST_F(FileCopyTest, AFailedCopyReportsItsErrorAndLeavesNothingBehind) {
  fs::create_directory(hardC.path() / "OUT");
  disk.Write("SOURCE.BIN", PatternBytes(30000));
  struct Case {
    const char* what;
    const char* source;
    const char* destination;
    int error;
  } cases[] = {
      {"missing source", "A:\\NOFILE.BIN", "C:\\OUT\\COPY.BIN", 2},
      {"missing destination directory", "A:\\SOURCE.BIN", "C:\\NODIR\\COPY.BIN", 3},
      {"destination drive not ready", "A:\\SOURCE.BIN", "E:\\COPY.BIN", 152},
  };
  for (const Case& c : cases) {
    // Text and binary copies must report the same error for the same cause.
    for (bool text : {false, true}) {
      int error = 0;
      const bool failed = text ? CopyTextFile(c.source, c.destination, error)
                               : CopyBinaryFile(c.source, c.destination, error);
      EXPECT_TRUE(failed) << c.what << (text ? " (text)" : " (binary)");
      EXPECT_EQ(error, c.error) << c.what << (text ? " (text)" : " (binary)");
    }
  }
  // A full disk part-way through: neither the copy nor its temporary file stays.
  int error = 0;
  {
    // Room for 12000 of the 30000 bytes, so the copy can begin but cannot be completed.
    DiskFullAfter full(12000);
    EXPECT_TRUE(CopyBinaryFile("A:\\SOURCE.BIN", "C:\\OUT\\COPY.BIN", error));
  }
  EXPECT_EQ(error, 101);
  // OUT was also the destination of the missing-source case, so this shows that neither failure
  // left a file there.
  EXPECT_TRUE(fs::is_empty(hardC.path() / "OUT"));
}

TEST_F(FileCopyTest, ABinaryCopyOfAProgramStaysRunnable) {
  fs::create_directory(hardC.path() / "OUT");
  // A copy is made as every new file, under the cook's umask; a program's
  // copy may then be run by everyone who may read it.
  struct Case {
    const char* what;
    // A new file starts as 0666 less the umask, and a runnable source adds execute wherever the
    // copy may be read. Under 022 that is 0644, then 0755, even from a 0700 source; under 077 it
    // is 0600, then 0700. The source's missing write permission is not carried over, so 0444 gives
    // 0644.
    mode_t umask, source, copy;
  } cases[] = {
      {"a program", 022, 0755, 0755},
      {"a program only its owner may run", 022, 0700, 0755},
      {"a program under a private umask", 077, 0755, 0700},
      {"a data file", 022, 0644, 0644},
      {"a read-only data file", 022, 0444, 0644},
  };
  for (const Case& c : cases) {
    disk.Write("SOURCE.EXE", PatternBytes(12000));
    fs::permissions(disk.path() / "SOURCE.EXE", static_cast<fs::perms>(c.source));
    // The umask belongs to the whole process, so it is changed for the copy alone and put back
    // before any check.
    const mode_t before = umask(c.umask);
    int error = -1;
    const bool failed = CopyBinaryFile("A:\\SOURCE.EXE", "C:\\OUT\\COPY.EXE", error);
    umask(before);
    EXPECT_FALSE(failed) << c.what;
    const auto got = static_cast<mode_t>(fs::status(hardC.path() / "OUT" / "COPY.EXE").permissions());
    // The mask keeps the nine permission bits and leaves out special bits such as setuid.
    EXPECT_EQ(got & 0777, c.copy) << c.what << std::oct << ": mode 0" << got;
    EXPECT_EQ(hardC.Read("OUT/COPY.EXE"), PatternBytes(12000)) << c.what;
    fs::remove(hardC.path() / "OUT" / "COPY.EXE");
    fs::permissions(disk.path() / "SOURCE.EXE", fs::perms::owner_all);
    // The source goes too, so the next round creates it afresh instead of writing to a file with
    // this case's mode.
    fs::remove(disk.path() / "SOURCE.EXE");
  }
}

}  // namespace
