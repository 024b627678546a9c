/*
 * Feeds a job to a printer sink byte by byte, then keeps pumping it until it fails, has nothing
 * left to do or runs out of time. A failing port status before a byte ends the job at once,
 * without the wait.
 */
#include "sink_fixture.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

std::string Name(Outcome o) { return o == Outcome::Printed ? "printed" : o == Outcome::Failed ? "failed" : "busy"; }

Outcome Settle(PrinterSink& sink, int limitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    printer_sink::Pump(sink);
    // Failure is tested before idleness, so a failed sink that is no longer busy does not count as
    // printed.
    if (sink.failed) return Outcome::Failed;
    if (!printer_sink::Busy(sink)) return Outcome::Printed;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return Outcome::StillBusy;
    pollfd fds[2];
    const int n = printer_sink::PollFds(sink, fds);
    const int t = printer_sink::PollTimeoutMs(sink);
    // A negative timeout from the sink sets no deadline, so only the remaining time bounds the
    // poll.
    poll(fds, static_cast<nfds_t>(n), t < 0 ? static_cast<int>(left) : std::min<int>(t, static_cast<int>(left)));
  }
}

Outcome PrintJob(PrinterSink& sink, const std::string& job, int limitMs) {
  for (char c : job) {
    if (prn::Failing(printer_sink::Status(sink))) return Outcome::Failed;
    printer_sink::Print(sink, static_cast<uint8_t>(c));
  }
  return Settle(sink, limitMs);
}
