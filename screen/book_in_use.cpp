#include "screen/book_in_use.h"

#include <string>

#include "book/book_lock.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/write_at.h"

void ShowBookInUse(pid_t holder) {
  ClearWholeScreen();
  FlushKeys();
  Beep();
  DialogBox(5, 5, 76, 15, "                 CALVORNA KITCHEN IS ALREADY OPEN", color::Red);
  std::string who = "process " + std::to_string(static_cast<long>(holder));
  const std::string name = booklock::ProcessName(holder);
  if (!name.empty()) who += " (" + name + ")";
  WriteAt(2, 2, color::White, "  This book is in use by " + who + ".");
  WriteAt(2, 4, color::White, "  Close it there first. Nothing was changed here.");
  WriteAt(2, 6, color::White, "                   Press any key when ready...");
  WaitAnyKey();
}
