// The one boundary between the program and the machine it runs on. The
// terminal face and the headless test face implement it; everything above
// talks to the console, keyboard, speaker, printer and DOS modules instead.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/input_event.h"

struct ScreenBuffer;

class Host {
 public:
  virtual ~Host() = default;

  // Shows the buffer; called before every wait so the cook sees the latest screen.
  virtual void Present(const ScreenBuffer& screen) = 0;
  // Blocks until a key, a mouse report or a resize arrives or timeoutMs
  // passes (negative: no limit).
  virtual std::optional<InputEvent> WaitEvent(int timeoutMs) = 0;
  // Milliseconds on the host's clock (virtual in tests).
  virtual int64_t NowMs() = 0;
  virtual void Sleep(int ms) = 0;
  virtual void Tone(int hz) = 0;  // 0 silences the speaker
  virtual void Bell() = 0;        // the console's own bell (character 7)
  // Video mode found at start: 3 colour text, 7 monochrome.
  virtual int VideoMode() = 0;
  // BIOS printer services; each returns the printer status byte.
  virtual uint8_t PrinterPrint(int port, uint8_t byte) = 0;
  virtual uint8_t PrinterInit(int port) = 0;
  virtual uint8_t PrinterStatus(int port) = 0;
  // Blocks until the busy printer may have moved on, input arrives (it stays
  // queued for WaitEvent) or timeoutMs passes.
  virtual void PrinterWait(int port, int timeoutMs) = 0;
  // After a printer error: the job goes again from its first byte.
  virtual void PrinterRetry(int port) = 0;
  // The cook gave the job up: what has not been printed is dropped.
  virtual void PrinterCancel(int port) = 0;
  // A file operation failed where the program cannot go on: restore and stop.
  // `detail`, when not empty, is one line for the cook on what went wrong,
  // told once the screen is back.
  [[noreturn]] virtual void Abort(int errorCode, const std::string& detail) = 0;
};

// The host in use; a do-nothing host until a face installs itself.
Host& CurrentHost();
void InstallHost(Host* host);  // nullptr restores the do-nothing host

// Stops the program with a run-time error report naming the DOS error number.
[[noreturn]] void RunTimeError(int errorCode, const std::string& detail = "");
