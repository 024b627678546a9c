// A host in front of the headless one that lets a test act at the moments the
// headless host cannot script: when the program waits for a key, when a byte
// reaches the printer, when the console bell sounds.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/headless/headless_host.h"

class ProbeHost final : public Host {
 public:
  explicit ProbeHost(HeadlessHost& inner) : inner_(inner) {}

  std::function<void()> onWaitKey;             // before every key wait
  std::map<size_t, std::function<void()>> afterByte;  // after the n-th byte printed on a port
  std::vector<int64_t> bellTimes;

  void Present(const ScreenBuffer& s) override { inner_.Present(s); }
  std::optional<KeyCode> WaitKey(int timeoutMs) override {
    if (onWaitKey) onWaitKey();
    return inner_.WaitKey(timeoutMs);
  }
  int64_t NowMs() override { return inner_.NowMs(); }
  void Sleep(int ms) override { inner_.Sleep(ms); }
  void Tone(int hz) override { inner_.Tone(hz); }
  void Bell() override {
    bellTimes.push_back(inner_.NowMs());
    inner_.Bell();
  }
  int VideoMode() override { return inner_.VideoMode(); }
  uint8_t PrinterPrint(int port, uint8_t byte) override {
    uint8_t status = inner_.PrinterPrint(port, byte);
    auto it = afterByte.find(inner_.printed[port].size());
    if (it != afterByte.end()) it->second();
    return status;
  }
  uint8_t PrinterInit(int port) override { return inner_.PrinterInit(port); }
  uint8_t PrinterStatus(int port) override { return inner_.PrinterStatus(port); }
  [[noreturn]] void Abort(int errorCode) override { inner_.Abort(errorCode); }

 private:
  HeadlessHost& inner_;
};
