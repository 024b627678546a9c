// A signal that ends the program while a file is being written: the
// half-written temporary file goes with it and the old file stays as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "platform/terminal/terminal_main.h"
#include "support/drives.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;

int SignalToRaise = 0;

// In a child process: the program's handlers, then a write into which the
// signal lands once the temporary file exists.
void WriteAndGetKilled() {
  PrepareSignalExits();
  dos::ReplaceSteps.beforeStep = [](const char* step, const char*) {
    if (std::string_view(step) == "sync") raise(SignalToRaise);  // the temporary file is written, not yet renamed
  };
  dos::WriteFileBytes("C:\\MENU.DAT", std::string(2238, 'n'));
  _exit(0);  // only when the signal did not end us
}

TEST(SignalExitTest, ASignalDuringAWriteLeavesNoTemporaryFileAndTheOldFile) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must write into this test's directory
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    dir.Write("MENU.DAT", "the old plan");
    MountedDrives drives{{'C', &dir}};
    SignalToRaise = sig;
    EXPECT_EXIT(WriteAndGetKilled(), testing::KilledBySignal(sig), "");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"MENU.DAT"});
    EXPECT_EQ(dir.Read("MENU.DAT"), "the old plan");
  }
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
