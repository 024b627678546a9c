#include "platform/helper_program.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(HelperProgram, BesideTheProgramThenItsLibexecThenThePackages) {
  const std::vector<std::string> dirs = helper::SearchDirs("/opt/kitchen/bin/calvorna");
  ASSERT_GE(dirs.size(), 3u);
  EXPECT_EQ(dirs[0], "/opt/kitchen/bin");
  EXPECT_EQ(dirs[1], "/opt/kitchen/libexec/calvorna");
  // A copy of the program elsewhere (CALVORNA.EXE in an installation) still
  // finds the package's helpers.
  EXPECT_NE(std::find(dirs.begin() + 2, dirs.end(), "/usr/libexec/calvorna"), dirs.end());
  // Run through bin/'s link, the program is the program disk's copy.
  const std::vector<std::string> disk = helper::SearchDirs("/opt/kitchen/lib/calvorna/disk/CALVORNA.EXE");
  EXPECT_NE(std::find(disk.begin(), disk.end(), "/opt/kitchen/libexec/calvorna"), disk.end());
  const std::vector<std::string> packaged = helper::SearchDirs("/usr/bin/calvorna");
  EXPECT_EQ(std::count(packaged.begin(), packaged.end(), "/usr/libexec/calvorna"), 1) << "looked in twice";
}

TEST(HelperProgram, AMissingOneIsNamedWithWhereItWasLookedFor) {
  EXPECT_EQ(helper::Find("calvorna-no-such-helper"), "");
  const std::string message = helper::NotFoundMessage("calvorna-no-such-helper");
  EXPECT_EQ(message.rfind("calvorna-no-such-helper is not installed (looked in ", 0), 0u) << message;
  EXPECT_NE(message.find("/usr/libexec/calvorna"), std::string::npos) << message;
  EXPECT_EQ(helper::Exec("calvorna-no-such-helper", {}), message);
}

}  // namespace
