// The printer sinks' tests: a scratch directory, and SIGPIPE ignored for the
// test as the terminal face has it, so a destination that stops reading is a
// failed write rather than the end of the test program; jobs sent and waited
// for as the terminal face sends and waits.
#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/terminal/printer_sink.h"
#include "support/rig.h"

enum class Outcome { Printed, Failed, StillBusy };

std::string Name(Outcome o);
// Waits the way the terminal face does: in poll() on the sink's descriptors,
// for at most limitMs of real time.
Outcome Settle(PrinterSink& sink, int limitMs = 5000);
// Sends the job as the channel does (nothing while the port reports an
// error), then waits for the destination to take it.
Outcome PrintJob(PrinterSink& sink, const std::string& job, int limitMs = 5000);

class SinkTest : public ::testing::Test {
 protected:
  SinkTest() : oldPipe_(signal(SIGPIPE, SIG_IGN)) {}
  ~SinkTest() override { signal(SIGPIPE, oldPipe_); }
  TempDir dir;

 private:
  sighandler_t oldPipe_;
};
