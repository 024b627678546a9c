/*
 * Checks when the hooks of HeadlessHost run, compared with the changes they report. Each test
 * installs hooks that record the host's state at the moment of the call, then drives the host with
 * queued keys, pauses or printed bytes and compares the record. Time comes from a virtual clock,
 * so the expected values are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"

namespace {

TEST(HeadlessHooks, KeyWaitHookRunsBeforeEveryWaitAndKeyHookOnlyOnceAKeyIsTaken) {
  HeadlessHost host;
  std::vector<std::string> events;
  host.onWaitKey = [&] { events.push_back("wait, keys left " + std::to_string(host.KeysLeft())); };
  host.onKey = [&] { events.push_back("key, keys left " + std::to_string(host.KeysLeft())); };
  host.Press(PlainKey('a'));
  host.PressAfter(500, PlainKey('b'));

  // A timeout of -1 waits without limit. Four waits take two keys: the second wait ends before b
  // is due, and the last finds the queue empty and throws, but only after its hook has run.
  EXPECT_TRUE(host.WaitEvent(-1).has_value());
  EXPECT_FALSE(host.WaitEvent(100).has_value()) << "b is typed at 500 ms";
  EXPECT_TRUE(host.WaitEvent(1000).has_value());
  EXPECT_THROW(host.WaitEvent(-1), KeysExhausted);

  EXPECT_EQ(events, (std::vector<std::string>{"wait, keys left 2", "key, keys left 1", "wait, keys left 1",
                                              "wait, keys left 1", "key, keys left 0", "wait, keys left 0"}));
}

TEST(HeadlessHooks, PauseHookSeesTheLengthBeforeTheClockMoves) {
  HeadlessHost host;
  std::vector<std::pair<int, int64_t>> pauses;  // length, clock when it starts
  host.onSleep = [&](int ms) { pauses.push_back({ms, host.NowMs()}); };
  host.Sleep(300);
  host.Sleep(20);
  EXPECT_EQ(pauses, (std::vector<std::pair<int, int64_t>>{{300, 0}, {20, 300}}));
  EXPECT_EQ(host.delays, (std::vector<int>{300, 20}));
}

TEST(HeadlessHooks, PrintedByteHooksCountEachPortOnItsOwnAndRunOnceTheByteIsCaptured) {
  HeadlessHost host;
  std::vector<std::string> fired;
  auto note = [&](int port) {
    // port is copied because the returned hook runs after note has ended.
    return [&, port] { fired.push_back(std::to_string(port) + ":" + host.printed[port]); };
  };
  // The first index is the port, the second the number of bytes printed on it, counted from 1.
  host.afterPrintedByte[0][2] = note(0);
  host.afterPrintedByte[1][1] = note(1);
  host.afterPrintedByte[1][3] = note(1);  // port 1 never gets a third byte
  const std::vector<std::pair<int, char>> bytes = {{0, 'a'}, {1, 'x'}, {0, 'b'}, {0, 'c'}, {1, 'y'}};
  for (const auto& [port, byte] : bytes) host.PrinterPrint(port, static_cast<uint8_t>(byte));
  // Port 1 gets its first byte before port 0 gets its second, and the captured text already holds
  // the byte that set off the hook.
  EXPECT_EQ(fired, (std::vector<std::string>{"1:x", "0:ab"}));
}

TEST(HeadlessHooks, AByteKeepsTheStatusItWasPrintedUnderWhenItsHookChangesThePrinter) {
  HeadlessHost host;
  host.afterPrintedByte[0][1] = [&] { host.SetPrinterStatuses(0, {0x20 | 0x10}); };
  // The hook runs during this call, yet the new status 0x30 shows only with the next byte.
  EXPECT_EQ(host.PrinterPrint(0, 'a'), 0x90);
  EXPECT_EQ(host.PrinterPrint(0, 'b'), 0x20 | 0x10);
}

TEST(HeadlessHooks, BellTimesFollowTheVirtualClock) {
  HeadlessHost host;
  host.Bell();
  host.Sleep(250);
  host.Bell();
  EXPECT_EQ(host.bellTimes, (std::vector<int64_t>{0, 250}));
  EXPECT_EQ(host.bells, 2);
}

}  // namespace
