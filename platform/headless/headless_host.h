// The headless face for tests: scripted keys and mouse reports, a virtual clock that makes every
// delay instant but recorded, recorded tones and bells, and captured printer bytes.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

// Thrown when the program waits for a key and the script has none left; the
// test rig catches it to end a scenario cleanly.
struct KeysExhausted {};

// Thrown instead of ending the process when the program stops with a run-time error.
struct RunTimeStop {
  int errorCode;
  std::string detail;
};

class HeadlessHost final : public Host {
 public:
  struct ScriptedEvent {
    InputEvent event;
    int64_t notBeforeMs;  // the key is typed (the mouse moved) at this virtual time
  };
  struct ToneEvent {
    int64_t atMs;
    int hz;
  };

  // Script: plain text keys, extended keys, and keys typed after a pause.
  void Type(const std::string& text);
  void Press(KeyCode k);
  void PressAfter(int64_t delayMs, KeyCode k);  // delay counted from the previous key
  // The mouse on screen cells (1-based): a click is a press and a release of
  // the left button; a double click two of them 100 ms apart.
  void Click(int col, int row);
  void ClickAfter(int64_t delayMs, int col, int row);
  void DoubleClick(int col, int row);
  void WheelUp(int col, int row);
  void WheelDown(int col, int row);
  // Any input, as a face would deliver it; mouse reports get their time on delivery.
  void Send(const InputEvent& e);
  void SendAfter(int64_t delayMs, const InputEvent& e);

  // Printer: statuses returned one per status query; the last one repeats.
  void SetPrinterStatuses(int port, std::vector<uint8_t> statuses);

  void Present(const ScreenBuffer& screen) override;
  std::optional<InputEvent> WaitEvent(int timeoutMs) override;
  int64_t NowMs() override { return now_; }
  void Sleep(int ms) override;
  void Tone(int hz) override;
  void Bell() override;
  int VideoMode() override { return videoMode; }
  uint8_t PrinterPrint(int port, uint8_t byte) override;
  uint8_t PrinterInit(int port) override;
  uint8_t PrinterStatus(int port) override;
  // Passes virtual time: up to the next scripted key, at most timeoutMs.
  void PrinterWait(int port, int timeoutMs) override;
  void PrinterRetry(int port) override { ++printerRetries[port]; }
  void PrinterCancel(int port) override { ++printerCancels[port]; }
  [[noreturn]] void Abort(int errorCode, const std::string& detail) override { throw RunTimeStop{errorCode, detail}; }

  // What the program did, for assertions.
  int videoMode = 3;
  int bells = 0;
  int presents = 0;
  std::vector<int> delays;
  std::vector<ToneEvent> tones;
  std::map<int, std::string> printed;  // bytes per printer port
  std::map<int, int> printerInits;
  std::map<int, int> printerWaits;
  std::map<int, int> printerRetries;
  std::map<int, int> printerCancels;
  std::vector<int64_t> bellTimes;  // virtual time of each bell

  // Hooks that let a test act at moments a key script cannot reach. They stay
  // set until the test clears them.
  std::function<void()> onWaitKey;   // before every input wait, timed or not, and every printer wait
  std::function<void()> onKey;       // after an input is taken, before the program sees it
  std::function<void(int)> onSleep;  // as a pause of that many ms starts
  // Per port: runs once the n-th byte printed on that port has been captured.
  std::map<int, std::map<size_t, std::function<void()>>> afterPrintedByte;

  // Number of beeps: tones of 1000 Hz.
  int Beeps() const;
  size_t KeysLeft() const { return keys_.size(); }

 private:
  std::optional<InputEvent> NextEvent(int timeoutMs);
  void RunAfterPrintedByte(int port);

  std::deque<ScriptedEvent> keys_;
  std::map<int, std::deque<uint8_t>> statuses_;
  int64_t now_ = 0;
  int64_t lastKeyAt_ = 0;  // virtual time at which the last scripted input comes
  int64_t idleSince_ = 0;
};
