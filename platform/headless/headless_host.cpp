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

void HeadlessHost::PressAfter(int64_t delayMs, KeyCode k) {
  lastKeyAt_ = std::max(lastKeyAt_, now_) + delayMs;
  keys_.push_back({k, lastKeyAt_});
}

void HeadlessHost::SetPrinterStatuses(int port, std::vector<uint8_t> statuses) {
  statuses_[port] = std::deque<uint8_t>(statuses.begin(), statuses.end());
}

void HeadlessHost::Present(const ScreenBuffer&) { ++presents; }

std::optional<KeyCode> HeadlessHost::WaitKey(int timeoutMs) {
  if (onWaitKey) onWaitKey();
  std::optional<KeyCode> k = NextKey(timeoutMs);
  if (k && onKey) onKey();
  return k;
}

std::optional<KeyCode> HeadlessHost::NextKey(int timeoutMs) {
  if (keys_.empty()) {
    if (timeoutMs < 0) throw KeysExhausted{};
    now_ += timeoutMs;
    if (now_ - idleSince_ > IdleLimitMs) throw KeysExhausted{};
    return std::nullopt;
  }
  const ScriptedKey& next = keys_.front();
  if (timeoutMs >= 0 && next.notBeforeMs > now_ + timeoutMs) {
    now_ += timeoutMs;
    return std::nullopt;
  }
  now_ = std::max(now_, next.notBeforeMs);
  idleSince_ = now_;
  KeyCode k = next.key;
  keys_.pop_front();
  return k;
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
  RunAfterPrintedByte(port);
  return status;
}

void HeadlessHost::RunAfterPrintedByte(int port) {
  auto hooks = afterPrintedByte.find(port);
  if (hooks == afterPrintedByte.end()) return;
  auto hook = hooks->second.find(printed[port].size());
  if (hook != hooks->second.end()) hook->second();
}

void HeadlessHost::PrinterWait(int port, int timeoutMs) {
  if (onWaitKey) onWaitKey();
  ++printerWaits[port];
  int64_t until = now_ + std::max(0, timeoutMs);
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
  if (it->second.size() > 1) it->second.pop_front();
  return s;
}

int HeadlessHost::Beeps() const {
  return static_cast<int>(std::count_if(tones.begin(), tones.end(), [](const ToneEvent& t) { return t.hz == 1000; }));
}
