// The face for commands run without a terminal: no screen, no keyboard, no
// speaker. Files go through the DOS layer as always. Nothing here can answer
// a question, so a wait for a key (a disk prompt, say) ends the run with a
// message instead of waiting for ever.
#pragma once
#include <string>

#include "platform/host.h"

class BatchHost final : public Host {
 public:
  explicit BatchHost(std::string programName) : name_(std::move(programName)) {}

  void Present(const ScreenBuffer&) override {}
  std::optional<InputEvent> WaitEvent(int timeoutMs) override;
  int64_t NowMs() override { return 0; }
  void Sleep(int) override {}  // pauses are for a cook reading a box
  void Tone(int) override {}
  void Bell() override {}
  int VideoMode() override { return 3; }
  uint8_t PrinterPrint(int, uint8_t) override { return NoPrinter; }
  uint8_t PrinterInit(int) override { return NoPrinter; }
  uint8_t PrinterStatus(int) override { return NoPrinter; }
  void PrinterWait(int, int) override {}
  void PrinterRetry(int) override {}
  void PrinterCancel(int) override {}
  [[noreturn]] void Abort(int errorCode, const std::string& detail) override;

 private:
  static constexpr uint8_t NoPrinter = 0x08;  // I/O error: nothing prints here
  std::string name_;
};
