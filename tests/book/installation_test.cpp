// Where CALVORNA starts: the given drives and start directory, or the
// installation the installer recorded; and the record file itself.
#include "book/installation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos.h"
#include "support/drives.h"
#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

// The second argument counts only when it is an absolute path. Null, empty and relative values all
// fall back to .config under the home directory.
TEST(InstallRecordFile, PathFollowsXdgConfigHome) {
  EXPECT_EQ(install_record::PathFor("/home/cook", nullptr), "/home/cook/.config/calvorna/installation");
  EXPECT_EQ(install_record::PathFor("/home/cook", ""), "/home/cook/.config/calvorna/installation");
  EXPECT_EQ(install_record::PathFor("/home/cook", "relative/conf"), "/home/cook/.config/calvorna/installation");
  EXPECT_EQ(install_record::PathFor("/home/cook", "/etc/cook"), "/etc/cook/calvorna/installation");
}

TEST(InstallRecordFile, WrittenRecordReadsBack) {
  TempDir dir;
  // Neither "deep" nor "calvorna" exists yet, so Write has to create the missing parent
  // directories.
  const std::string path = (dir.path() / "deep" / "calvorna" / "installation").string();
  // Blanks must survive unquoted. The "=" in "/srv/a=b" shows that a line is split at its first
  // "=" and the rest belongs to the value.
  const InstallRecord record{{{'A', "/usr/lib/calvorna/disk"}, {'C', "/home/cook with blanks"}, {'D', "/srv/a=b"}},
                             "/home/cook with blanks/CALVORNA"};
  // Write returns an empty string on success and a message otherwise.
  ASSERT_EQ(install_record::Write(path, record), "");
  InstallRecord back;
  ASSERT_TRUE(install_record::Read(path, back));
  EXPECT_EQ(back.installDir, record.installDir);
  ASSERT_EQ(back.drives.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.drives[i].letter, record.drives[i].letter);
    EXPECT_EQ(back.drives[i].hostDir, record.drives[i].hostDir);
  }
  // No file with the added ending ".new" may remain beside the record after a successful write.
  EXPECT_FALSE(fs::exists(path + ".new"));
  // A name the line-based file cannot hold is refused, the old record kept.
  EXPECT_NE(install_record::Write(path, InstallRecord{{{'C', "/home/two\nlines"}}, "/x"}), "");
  ASSERT_TRUE(install_record::Read(path, back));
  EXPECT_EQ(back.installDir, record.installDir);
}

// A single line that Parse does not accept makes the whole record unusable, even when the install
// directory and a drive are both there. Comments, blank lines and CR LF ends do no harm.
TEST(InstallRecordFile, DamagedRecordsAreNotUsed) {
  struct Case {
    const char* what;
    const char* text;
    bool usable;
  } cases[] = {
      {"comments, blank lines and CR LF ends", "# note\r\n\r\ninstall-dir=/k/CALVORNA\r\ndrive-C=/k\r\n", true},
      {"no install directory", "drive-C=/k\n", false},
      {"no drive", "install-dir=/k/CALVORNA\n", false},
      {"a lower-case drive letter", "install-dir=/k/CALVORNA\ndrive-c=/k\n", false},
      {"an unknown line", "install-dir=/k/CALVORNA\ndrive-C=/k\ncolour=on\n", false},
      {"an empty value", "install-dir=\ndrive-C=/k\n", false},
      {"nothing", "", false},
  };
  for (const Case& c : cases) {
    InstallRecord out;
    EXPECT_EQ(install_record::Parse(c.text, out), c.usable) << c.what;
  }
}

// A home (C:) with an installation in CALVORNA/ and a record of it.
class FindInstallationTest : public ::testing::Test {
 protected:
  // The record deliberately puts the home on D: and another directory on C:. Without a record C:
  // is the home, so the drive letters alone tell a test which of the two was used.
  FindInstallationTest() {
    ResetDosState();
    install = home.path() / "CALVORNA";
    home.Write("CALVORNA/CALVORNA.CFG", std::string(259, '\0'));
    fs::create_directories(home.path() / "away");
    record = (config.path() / "installation").string();
    install_record::Write(record, InstallRecord{{{'C', other.path().string()}, {'D', home.path().string()}},
                                                install.string()});
  }
  // FindInstallation mounts drives for the whole process, so they are cleared for the tests that
  // follow.
  ~FindInstallationTest() override { ResetDosState(); }

  // Every request names the fixture's home and record, so tests differ only in the start directory
  // and the drives given.
  StartRequest Request(const fs::path& start, std::vector<DriveMapping> drives = {}) const {
    return StartRequest{std::move(drives), start.string(), home.path().string(), record};
  }

  // The record lies in a directory of its own, outside the home, and is found only through the
  // path in the request.
  TempDir home, other, config;
  fs::path install;
  std::string record;
};

TEST_F(FindInstallationTest, WithoutConfigurationOrDrivesTheRecordedInstallationIsUsed) {
  StartPlace place;
  ASSERT_EQ(FindInstallation(Request(home.path() / "away"), &place), "");
  EXPECT_TRUE(place.fromRecord);
  EXPECT_EQ(place.startDir, install.string());
  EXPECT_EQ(dos::HostRoot('C'), other.path().string());  // the recorded drives, not the home
  // The installation lies under the home, which the record mounts as D:. Had the home been C:,
  // this would be C:\CALVORNA.
  EXPECT_EQ(dos::CurrentDir(), "D:\\CALVORNA");
}

TEST_F(FindInstallationTest, AConfigurationInTheStartDirectoryOrAnyDriveWins) {
  // Gives the first case a configuration in the directory where it starts. The fixture's record
  // stays valid throughout, so each case shows something that takes precedence over it or keeps it
  // from being read.
  other.Write("CALVORNA.CFG", std::string(259, '\0'));
  struct Case {
    const char* what;
    StartRequest request;
    const char* current;
  } cases[] = {
      {"a configuration where it starts", Request(other.path(), {{'C', other.path().string()}}), "C:\\"},
      {"a configuration found without drives", Request(install), "C:\\CALVORNA"},
      {"a drive, no configuration", Request(home.path() / "away", {{'E', other.path().string()}}),
       "C:\\AWAY"},
      {"a record path not given", StartRequest{{}, (home.path() / "away").string(), home.path().string(), ""},
       "C:\\AWAY"},
  };
  // Drives are not reset between rounds. The first case leaves C: on the other directory, and the
  // second gets C:\CALVORNA only if FindInstallation mounts the home there again.
  for (const Case& c : cases) {
    StartPlace place;
    ASSERT_EQ(FindInstallation(c.request, &place), "") << c.what;
    EXPECT_FALSE(place.fromRecord) << c.what;
    EXPECT_EQ(dos::CurrentDir(), c.current) << c.what;
  }
}

// One missing directory rules out the whole record: in the second case the installation and C:
// exist, but E: does not. The start then goes on as if there were no record and reports no error.
TEST_F(FindInstallationTest, ARecordWhoseDirectoriesHaveGoneIsPassedOver) {
  struct Case {
    const char* what;
    InstallRecord record;
  } cases[] = {
      {"the install directory", {{{'C', home.path().string()}}, (home.path() / "GONE").string()}},
      {"a drive", {{{'C', home.path().string()}, {'E', (home.path() / "gone").string()}}, install.string()}},
  };
  for (const Case& c : cases) {
    // Replaces the record that the fixture wrote, so the case's missing directory is the one that
    // is met.
    ASSERT_EQ(install_record::Write(record, c.record), "");
    StartPlace place;
    ASSERT_EQ(FindInstallation(Request(home.path() / "away"), &place), "") << c.what;
    EXPECT_FALSE(place.fromRecord) << c.what;
    EXPECT_EQ(dos::HostRoot('C'), home.path().string()) << c.what;
    EXPECT_EQ(dos::CurrentDir(), "C:\\AWAY") << c.what;
    // The record is dropped before any of its drives is left mounted.
    EXPECT_FALSE(dos::DriveReady('E')) << c.what;
  }
}

TEST_F(FindInstallationTest, AMissingGivenDirectoryIsAnError) {
  const std::string gone = (home.path() / "gone").string();
  // A directory the user asked for is not passed over like a recorded one: the message names the
  // drive and the path.
  EXPECT_EQ(FindInstallation(Request(home.path(), {{'D', gone}})), "--drive D: no directory " + gone);
  // Only D: is given, so C: has to come from the home directory. That is missing here, and the
  // message therefore suggests giving C: as well.
  StartRequest noHome = Request(other.path(), {{'D', other.path().string()}});
  noHome.home = gone;
  EXPECT_EQ(FindInstallation(noHome), "home directory " + gone + " not found; give --drive C=DIR");
}

}  // namespace
