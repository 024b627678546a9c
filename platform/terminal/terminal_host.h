// The platform face for a real terminal: the console buffer drawn with
// escape sequences, keys decoded from what the terminal sends, the bell for
// the speaker, and the printer as a file or a command.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/terminal/printer_sink.h"
#include "platform/terminal/screen_writer.h"

struct TerminalOptions {
  bool mono = false;   // VideoMode() 7, no colours drawn
  bool quiet = false;  // no bells at all
  PaintStyle style;
  PrinterSink printers[3];  // LPT1 to LPT3
  // Milliseconds for NowMs and the printers; the monotonic clock when empty.
  std::function<int64_t()> clock;
  // A lone Esc is taken as the Esc key once this long has passed without more
  // bytes; a test that splits a sequence on a busy machine gives it longer.
  int escDelayMs = 40;
  // xterm's mouse reports (modes 1000 and 1006) while the program runs; off,
  // the terminal's own selection works as ever.
  bool mouse = true;
};

class TerminalHost final : public Host {
 public:
  // Tones closer together than this share one bell.
  static constexpr int BellGapMs = 100;

  explicit TerminalHost(TerminalOptions options);
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  bool Start();  // false when stdin or stdout is not a terminal
  void Stop();   // restores the terminal and finishes a printer job

  void Present(const ScreenBuffer& screen) override;
  std::optional<InputEvent> WaitEvent(int timeoutMs) override;
  int64_t NowMs() override;
  void Sleep(int ms) override;
  void Tone(int hz) override;
  void Bell() override;
  int VideoMode() override { return options_.mono ? 7 : 3; }
  uint8_t PrinterPrint(int port, uint8_t byte) override;
  uint8_t PrinterInit(int port) override;
  uint8_t PrinterStatus(int port) override;
  void PrinterWait(int port, int timeoutMs) override;
  void PrinterRetry(int port) override;
  void PrinterCancel(int port) override;
  [[noreturn]] void Abort(int errorCode, const std::string& detail) override;

 private:
  void HandleSignals();
  void CheckSize(bool repaint);
  void ShowSizeNotice(int cols, int rows);
  void Paint();
  bool ReadInput();  // false when the terminal is gone
  void TakeInput(bool final);
  int PollTimeout(int64_t deadline);
  // One wait for the terminal, the wake pipe and the printers, then their work.
  void PollOnce(int64_t deadline);
  void PumpPrinters();
  PrinterSink* Port(int port);

  TerminalOptions options_;
  PaintState paint_;
  ScreenBuffer wanted_;  // the latest buffer, drawn again after a resize
  bool tooSmall_ = false;
  std::string pending_;  // bytes of a sequence not yet complete
  int64_t pendingSince_ = 0;
  std::deque<InputEvent> events_;
  int toneHz_ = 0;
  int64_t lastBellMs_ = -BellGapMs;
  bool started_ = false;
};
