// The terminal itself: raw mode, the alternate screen and the mouse reports, and the signal
// handlers that put it back on every way out. Signal handlers only set flags,
// wake the key wait through a pipe, or restore the terminal and re-raise.
#pragma once
#include <csignal>
#include <string_view>
#include <termios.h>

struct TtyState {
  int in = 0;
  int out = 1;
  volatile sig_atomic_t active = 0;     // raw mode and alternate screen in effect
  volatile sig_atomic_t resized = 0;    // SIGWINCH came
  volatile sig_atomic_t continued = 0;  // resumed after a stop
  volatile sig_atomic_t mouse = 0;      // Enter turns mouse reports on, Leave off again
  termios saved{};
  int wake[2] = {-1, -1};  // self-pipe: written by handlers, read by the key wait
  // Run by the handler of a signal that ends the program, before the terminal
  // is put back; must be async-signal-safe.
  void (*onFatal)() = nullptr;
};

extern TtyState Tty;

namespace tty {
// Raw mode, alternate screen, mouse reports when Tty.mouse is set, handlers.
// False when stdin or stdout is not a terminal.
bool Enter();
// The handlers of the signals that end, stop or resize the program (Enter
// installs them too).
void InstallHandlers();
// Puts the terminal back as it was; safe to call twice and from a signal handler.
void Leave();
// The terminal's size in columns and rows; false when it cannot be read.
bool Size(int& cols, int& rows);
void DrainWake();
// Writes all of it, waiting when the terminal is slow; false when it is gone.
bool WriteAll(std::string_view bytes);
}  // namespace tty
