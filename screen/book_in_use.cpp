/*
 * Draws the two notices for a book that cannot be had: one names the process that holds it, the
 * other gives the reason the lock failed. ShowBookRefused picks between them by whether the
 * outcome carries a holder. Both return only after a key.
 */
#include "screen/book_in_use.h"

#include <algorithm>
#include <string>

#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/write_at.h"

void ShowBookInUse(pid_t holder) {
  ClearWholeScreen();
  // A key typed ahead would otherwise close the notice before it is read.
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

namespace {

constexpr size_t ReasonWidth = 64;  // the box's interior, less the indent
constexpr int ReasonRows = 4;

// The reason cut into rows of the box, at blanks or slashes where it can.
void WriteReason(const std::string& reason, int firstRow) {
  size_t at = 0;
  // Four rows at most; the rest of a longer reason is dropped.
  for (int row = 0; row < ReasonRows && at < reason.size(); ++row) {
    size_t len = std::min(ReasonWidth, reason.size() - at);
    if (at + len < reason.size()) {
      // The blank or slash stays at the end of its row: if the last one in the first 64 characters
      // is at index 59, len becomes 60 and the next row starts at index 60. With none after the
      // row's first character, the row is cut at full width.
      const size_t cut = reason.find_last_of(" /", at + len - 1);
      if (cut != std::string::npos && cut > at) len = cut - at + 1;
    }
    WriteAt(2, firstRow + row, color::White, "    " + reason.substr(at, len));
    at += len;
  }
}

}  // namespace

void ShowBookRefused(const booklock::Outcome& outcome) {
  if (outcome.holder != 0) {
    ShowBookInUse(outcome.holder);
    return;
  }
  ClearWholeScreen();
  FlushKeys();
  Beep();
  DialogBox(5, 5, 76, 18, "              CALVORNA KITCHEN CANNOT LOCK THE BOOK", color::Red);
  WriteAt(2, 2, color::White, "  Another program could change the book under this one:");
  WriteReason(outcome.error, 3);
  WriteAt(2, 8, color::White, "  Nothing was changed here.");
  WriteAt(2, 10, color::White, "                   Press any key when ready...");
  WaitAnyKey();
}
