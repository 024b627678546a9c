// The printer sinks' tests: a scratch directory, and SIGPIPE ignored for the
// test as the terminal face has it, so a destination that stops reading is a
// failed write rather than the end of the test program.
#pragma once
#include <gtest/gtest.h>

#include <csignal>

#include "support/rig.h"

class SinkTest : public ::testing::Test {
 protected:
  SinkTest() : oldPipe_(signal(SIGPIPE, SIG_IGN)) {}
  ~SinkTest() override { signal(SIGPIPE, oldPipe_); }
  TempDir dir;

 private:
  sighandler_t oldPipe_;
};
