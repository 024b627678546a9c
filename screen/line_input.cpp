/*
 * Runs a one-line text field: it shows the starting value, then reads keys and edits the caller's
 * string directly until Enter or Esc. The old text is not kept, so Esc looks to the caller the
 * same as Enter on an empty field. The cursor is switched off on return, even if it was visible
 * before.
 */
#include "screen/line_input.h"

#include "platform/console.h"
#include "platform/keys.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"

namespace {

void Redraw(const std::string& value, int col, int row) {
  con::GotoXY(col, row);
  con::Write(value);
  // Wipes the character a Backspace removed, and anything else to the right in the window.
  con::ClrEol();
}

char Capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void LineInput(std::string& value, int col, int row, int maxLength) {
  // Zero or less leaves no room, so each character typed beeps; cast directly, -1 would become a
  // huge size.
  const size_t room = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
  SetCursorVisible(true);
  con::GotoXY(col, row);
  con::Write(std::string(room, ' '));
  if (value.size() > room) value.resize(room);
  con::GotoXY(col, row);
  con::Write(value);

  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k.ch == 0) continue;  // extended keys do nothing here
    const uint8_t c = k.ch;
    if (c >= 32 && c <= 126) {
      if (value.size() < room)
        value.push_back(Capital(static_cast<char>(c)));
      else
        Beep();
      Redraw(value, col, row);
    } else if (c == key::Backspace) {
      if (!value.empty())
        value.pop_back();
      else
        Beep();
      Redraw(value, col, row);
    } else if (c == key::Enter) {
      break;
    } else if (c == key::Esc) {
      value.clear();
      break;
    }
    // Other control characters and codes 127 and above are ignored.
  }
  SetCursorVisible(false);
}
