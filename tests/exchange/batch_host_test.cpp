// The face without a console: nothing can answer a question there, so a wait
// for a key ends the run with a message instead of hanging a script.
#include <gtest/gtest.h>

#include "platform/batch/batch_host.h"

namespace {

TEST(BatchHostDeathTest, AWaitForAKeyEndsTheRunWithStatusOne) {
  BatchHost host("calvorna list");
  EXPECT_EXIT(host.WaitEvent(-1), testing::ExitedWithCode(1),
              "calvorna list: stopped: the book asked for a key, and there is no terminal to press one");
}

TEST(BatchHostDeathTest, AFileFailureEndsTheRunNamingTheDosError) {
  BatchHost host("calvorna export");
  EXPECT_EXIT(host.Abort(5, "C:\\CALVORNA\\RECIPE.INX"), testing::ExitedWithCode(1),
              "calvorna export: stopped by DOS error 5\nC:.CALVORNA.RECIPE.INX");
}

TEST(BatchHost, ATimedWaitSimplyTimesOutAndNothingPrints) {
  BatchHost host("calvorna");
  EXPECT_FALSE(host.WaitEvent(50).has_value());
  EXPECT_EQ(host.PrinterStatus(0) & 0x08, 0x08);  // I/O error: there is no printer here
}

}  // namespace
