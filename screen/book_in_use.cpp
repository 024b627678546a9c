#include "screen/book_in_use.h"

#include <string>

#include "platform/book_lock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/framed_box.h"

void ShowBookInUse(pid_t holder) {
  con::Window(1, 1, ScreenCols, ScreenRows);
  con::TextColor(15);
  con::TextBackground(0);
  con::ClrScr();
  FlushKeys();
  Beep();
  FramedBox(0, 7, 0, 4, 5, 5, 76, 15, "                 CALVORNA KITCHEN IS ALREADY OPEN");
  std::string who = "process " + std::to_string(static_cast<long>(holder));
  const std::string name = booklock::ProcessName(holder);
  if (!name.empty()) who += " (" + name + ")";
  con::TextColor(15);
  con::GotoXY(2, 2);
  con::Write("  This book is in use by " + who + ".");
  con::GotoXY(2, 4);
  con::Write("  Close it there first. Nothing was changed here.");
  con::GotoXY(2, 6);
  con::Write("                   Press any key when ready...");
  WaitAnyKey();
}
