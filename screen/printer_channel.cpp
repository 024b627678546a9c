#include "screen/printer_channel.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "screen/colors.h"
#include "screen/framed_box.h"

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

// Waits for a key under the error message, at most about two minutes.
// Returns true when the cook pressed Esc.
bool PrinterErrorWait() {
  con::WriteChar(7);
  con::ClrScr();
  con::TextColor(Colors.AlertText);
  WriteMessage(2, " Printer ERROR, strike key when ready or \"Esc\" to abort. ");
  bool abort = false;
  if (kbd::WaitForKey(PrinterErrorWaitMs)) {
    const uint8_t k = kbd::ReadKey();
    abort = k == key::Esc;
    if (k == 0 && kbd::KeyPressed()) kbd::ReadKey();
  }
  con::ClrScr();
  return abort;
}

// Holds the job while the printer reports an error; true when abandoned.
bool WaitWhileFailing(int port) {
  bool failing = PrinterFailing(port);
  while (failing) {
    if (PrinterErrorWait()) return true;
    failing = PrinterFailing(port);
    if (!failing) ShowPrinting();
  }
  return false;
}

// A key between characters: Esc asks whether to abort, anything else is
// thrown away with whatever was typed behind it. True when the cook aborts.
bool AbortRequested() {
  if (!kbd::KeyPressed()) return false;
  if (kbd::ReadKey() != key::Esc) {
    FlushKeys();
    return false;
  }
  con::WriteChar(7);
  con::ClrScr();
  con::TextColor(color::White);
  WriteMessage(16, "   Abort printing? Y/N ");
  const char answer = AskYesNo();
  if (answer == 'Y' || answer == 'y') return true;
  ShowPrinting();
  return false;
}

}  // namespace

bool PrinterFailing(int port) { return (prn::Status(port) & PrinterFailBits) != 0; }

void PrinterInit(int port) { prn::Init(port); }

bool PrintText(std::string_view text, int port) {
  if (!PrinterFailing(port)) ShowPrinting();
  SetCursorVisible(false);
  FlushKeys();
  for (char c : text) {
    if (WaitWhileFailing(port)) return true;
    prn::Print(port, static_cast<uint8_t>(c));
    if (AbortRequested()) return true;
  }
  return false;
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
