// CALVORNA.CFG of a host directory, as the commands' note on a misplaced
// book and the installer's upgrade read it.
#include "book/book_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/rig.h"

namespace {

// Only InstallDir is set, the other fields keep their defaults. The string gets its full size
// before the call because EncodeConfigRecord writes through a bare pointer and cannot make it
// grow.
std::string ConfigBytes(const std::string& installDir) {
  ConfigRecord record;
  record.InstallDir = installDir;
  std::string bytes(ConfigRecordSize, '\0');
  EncodeConfigRecord(record, reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

TEST(ConfigFileIn, TheFileUnderTheNameDosSeesItByAndOnlyAWholeRecord) {
  const struct {
    const char* what;
    const char* name;
    std::string bytes;
    // InstallDir is compared only where this is true. Four bytes too many are accepted and one too
    // few is not, so a record's length is a minimum.
    bool found;
  } cases[] = {
      {"upper case", "CALVORNA.CFG", ConfigBytes("KITCHEN"), true},
      {"lower case", "calvorna.cfg", ConfigBytes("KITCHEN"), true},
      {"longer than a record", "CALVORNA.CFG", ConfigBytes("KITCHEN") + "tail", true},
      {"one byte short", "CALVORNA.CFG", ConfigBytes("KITCHEN").substr(0, ConfigRecordSize - 1), false},
      {"a name DOS cannot see", "CALVORNA.CFG.", ConfigBytes("KITCHEN"), false},
      {"another name", "CALVORNA.BAK", ConfigBytes("KITCHEN"), false},
  };
  for (const auto& c : cases) {
    // A new directory for each case, or a file written by an earlier case could be found in place
    // of this one.
    TempDir dir;
    dir.Write(c.name, c.bytes);
    const auto config = ConfigFileIn(dir.path().string());
    ASSERT_EQ(config.has_value(), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(config->InstallDir, "KITCHEN") << c.what;
    }
  }
}

TEST(ConfigFileIn, ADirectoryOfThatNameOrNoDirectoryIsNoConfiguration) {
  TempDir dir;
  // The name matches but there is no file to read, so the name alone must not count as a
  // configuration.
  std::filesystem::create_directory(dir.path() / "CALVORNA.CFG");
  EXPECT_FALSE(ConfigFileIn(dir.path().string()).has_value());
  EXPECT_FALSE(ConfigFileIn((dir.path() / "gone").string()).has_value());
}

}  // namespace
