#include "screen/printer_channel.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"

namespace {

void WriteMessage(int col, std::string_view text) {
  con::GotoXY(col, 2);
  con::Write(text);
  con::ClrEol();
}

void ShowPrinting() {
  con::TextColor(color::White);
  con::ClrScr();
  WriteMessage(2, "                       Printing .........  ");
}

// How long one wait for a busy printer lasts before the channel looks again.
constexpr int BusyWaitMs = 500;

enum class ErrorWaitEnd { Key, Esc, TimedOut };

// Waits for a key under the error message, at most about two minutes.
ErrorWaitEnd PrinterErrorWait() {
  con::WriteChar(7);
  con::ClrScr();
  con::TextColor(Colors.AlertText);
  WriteMessage(2, " Printer ERROR, strike key when ready or \"Esc\" to abort. ");
  ErrorWaitEnd end = ErrorWaitEnd::TimedOut;
  if (kbd::WaitForKey(PrinterErrorWaitMs)) {
    end = ReadAnyKey() == PlainKey(key::Esc) ? ErrorWaitEnd::Esc : ErrorWaitEnd::Key;
  }
  con::ClrScr();
  return end;
}

// A key between characters: Esc asks whether to abort, anything else is
// thrown away with whatever was typed behind it. True when the cook aborts.
bool AbortRequested(int port) {
  if (!kbd::KeyPressed()) return false;
  if (ReadInput() != KeyEvent(PlainKey(key::Esc))) {
    FlushKeys();
    return false;
  }
  con::WriteChar(7);
  con::ClrScr();
  con::TextColor(color::White);
  WriteMessage(16, "   Abort printing? Y/N ");
  const char answer = AskYesNo();
  if (answer == 'Y' || answer == 'y') {
    prn::Cancel(port);
    return true;
  }
  ShowPrinting();
  return false;
}

// Holds the job while the printer is busy or reports an error, reading keys
// all the while. True when the cook gave the job up.
bool HoldUntilReady(int port) {
  uint8_t status = prn::Status(port);
  for (;;) {
    if (prn::Failing(status)) {
      const ErrorWaitEnd end = PrinterErrorWait();
      if (end == ErrorWaitEnd::Esc) {
        prn::Cancel(port);
        return true;
      }
      if (end == ErrorWaitEnd::Key) prn::Retry(port);
      status = prn::Status(port);
      if (!prn::Failing(status)) ShowPrinting();
      continue;
    }
    if (!prn::Busy(status)) return false;
    prn::Wait(port, BusyWaitMs);
    if (AbortRequested(port)) return true;
    status = prn::Status(port);
  }
}

}  // namespace

bool PrinterFailing(int port) { return prn::Failing(prn::Status(port)); }

void PrinterInit(int port) { prn::Init(port); }

bool PrintText(std::string_view text, int port) {
  if (!PrinterFailing(port)) ShowPrinting();
  SetCursorVisible(false);
  FlushKeys();
  for (char c : text) {
    if (HoldUntilReady(port)) return true;
    prn::Print(port, static_cast<uint8_t>(c));
    if (AbortRequested(port)) return true;
  }
  // A page counts once the printer has taken all of it.
  return !text.empty() && HoldUntilReady(port);
}

std::string IntToText(int32_t n) {
  int64_t v = std::llabs(static_cast<int64_t>(n));
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
  } while (v > 0);
  return n < 0 ? "-" + digits : digits;
}
