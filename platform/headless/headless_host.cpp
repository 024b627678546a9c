/*
 * Plays a script of input against a clock that moves only when the program waits or sleeps. The
 * script methods all end in SendAfter, which gives each event a due time; WaitEvent and
 * PrinterWait then advance the clock towards the event at the front. Printer calls answer from a
 * separate status script per port and record what they were sent. Hooks run in the middle of these
 * calls and may add more input.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>

namespace {
// A program left waiting this long with no scripted keys is a finished scenario.
constexpr int64_t IdleLimitMs = 60LL * 60 * 1000;
}  // namespace

void HeadlessHost::Type(const std::string& text) {
  for (char c : text) Press(PlainKey(static_cast<uint8_t>(c)));
}

void HeadlessHost::Press(KeyCode k) { PressAfter(0, k); }

void HeadlessHost::PressAfter(int64_t delayMs, KeyCode k) { SendAfter(delayMs, KeyEvent(k)); }

void HeadlessHost::Send(const InputEvent& e) { SendAfter(0, e); }

void HeadlessHost::SendAfter(int64_t delayMs, const InputEvent& e) {
  // The delay runs from the last scripted event or from now, whichever is later, so input added by
  // a hook is not due in the past. With the last event at 500, the clock at 2000 and a delay of
  // 100, it is due at 2100. Delays of zero or more keep the queue in time order, which NextEvent
  // relies on by looking only at the front.
  lastKeyAt_ = std::max(lastKeyAt_, now_) + delayMs;
  keys_.push_back({e, lastKeyAt_});
}

void HeadlessHost::Click(int col, int row) { ClickAfter(0, col, row); }

void HeadlessHost::ClickAfter(int64_t delayMs, int col, int row) {
  SendAfter(delayMs, MouseEvent(MouseAction::Press, col, row));
  Send(MouseEvent(MouseAction::Release, col, row));
}

void HeadlessHost::DoubleClick(int col, int row) {
  Click(col, row);
  ClickAfter(100, col, row);
}

void HeadlessHost::WheelUp(int col, int row) { Send(MouseEvent(MouseAction::WheelUp, col, row)); }

void HeadlessHost::WheelDown(int col, int row) { Send(MouseEvent(MouseAction::WheelDown, col, row)); }

void HeadlessHost::SetPrinterStatuses(int port, std::vector<uint8_t> statuses) {
  statuses_[port] = std::deque<uint8_t>(statuses.begin(), statuses.end());
}

void HeadlessHost::Present(const ScreenBuffer&) { ++presents; }

std::optional<InputEvent> HeadlessHost::WaitEvent(int timeoutMs) {
  // The hook runs before the queue is looked at, so input it scripts can satisfy this same wait.
  if (onWaitKey) onWaitKey();
  std::optional<InputEvent> e = NextEvent(timeoutMs);
  if (e && onKey) onKey();
  return e;
}

std::optional<InputEvent> HeadlessHost::NextEvent(int timeoutMs) {
  if (keys_.empty()) {
    // With no time limit and no input left, the wait could never end.
    if (timeoutMs < 0) throw KeysExhausted{};
    now_ += timeoutMs;
    // A program that polls with timeouts is stopped too: from a fresh start, waits of 1000 ms
    // return empty 3600 times and the next one throws.
    if (now_ - idleSince_ > IdleLimitMs) throw KeysExhausted{};
    return std::nullopt;
  }
  const ScriptedEvent& next = keys_.front();
  // An event due after this wait costs the full timeout. For a key due at 500 and waits of 200
  // from time 0, two return empty at 200 and 400, and the third delivers it at 500.
  if (timeoutMs >= 0 && next.notBeforeMs > now_ + timeoutMs) {
    now_ += timeoutMs;
    return std::nullopt;
  }
  // An overdue event is delivered now; the maximum keeps the clock from running backwards.
  now_ = std::max(now_, next.notBeforeMs);
  idleSince_ = now_;
  InputEvent e = next.event;
  if (e.kind == InputKind::Mouse) e.mouse.atMs = now_;
  keys_.pop_front();
  return e;
}

void HeadlessHost::Sleep(int ms) {
  if (onSleep) onSleep(ms);
  delays.push_back(ms);
  now_ += ms;
}

void HeadlessHost::Bell() {
  bellTimes.push_back(now_);
  ++bells;
}

void HeadlessHost::Tone(int hz) { tones.push_back({now_, hz}); }

uint8_t HeadlessHost::PrinterPrint(int port, uint8_t byte) {
  printed[port].push_back(static_cast<char>(byte));
  auto it = statuses_.find(port);  // printing does not advance the status script
  const uint8_t status = it == statuses_.end() || it->second.empty() ? 0x90 : it->second.front();
  // The status was copied before this hook runs, so statuses the hook sets take effect from the
  // next printer call.
  RunAfterPrintedByte(port);
  return status;
}

void HeadlessHost::RunAfterPrintedByte(int port) {
  auto hooks = afterPrintedByte.find(port);
  if (hooks == afterPrintedByte.end()) return;
  // The key is the port's total byte count, so a hook under 5 runs after the fifth byte.
  auto hook = hooks->second.find(printed[port].size());
  if (hook != hooks->second.end()) hook->second();
}

void HeadlessHost::PrinterWait(int port, int timeoutMs) {
  if (onWaitKey) onWaitKey();
  ++printerWaits[port];
  int64_t until = now_ + std::max(0, timeoutMs);
  // The wait ends early when the next event falls due, but leaves it queued for WaitEvent.
  if (!keys_.empty()) until = std::min(until, std::max(now_, keys_.front().notBeforeMs));
  now_ = until;
  if (keys_.empty() && now_ - idleSince_ > IdleLimitMs) throw KeysExhausted{};
}

uint8_t HeadlessHost::PrinterInit(int port) {
  ++printerInits[port];
  return PrinterStatus(port);
}

uint8_t HeadlessHost::PrinterStatus(int port) {
  auto it = statuses_.find(port);
  if (it == statuses_.end() || it->second.empty()) return 0x90;
  uint8_t s = it->second.front();
  // The last entry is never removed: after {0x10, 0x90} the answers are 0x10, then 0x90 from then
  // on.
  if (it->second.size() > 1) it->second.pop_front();
  return s;
}

int HeadlessHost::Beeps() const {
  return static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const ToneEvent& t) { return t.hz == 1000; }));
}
