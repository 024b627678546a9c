/*
 * Edits one field of a form at a time, keeping the value and the screen in step after each key.
 * Every editor offers a key to ExitFor first, then to its own rules. The caller's variable is
 * changed directly, so Abort does not bring the old value back; ignoring it is up to the caller.
 */
#include "grocery/grocery_fields.h"

#include <optional>

#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/records.h"
#include "recipes/units.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"

namespace {

constexpr int QuantityWidth = 3;
// Equal to GroceryNameLength, at which AddIngredients cuts names, so a typed name is kept whole.
constexpr int NameWidth = 26;

// The keys that leave every field.
std::optional<FieldExit> ExitFor(const KeyCode& k) {
  if (k == PlainKey(key::Enter)) return FieldExit::Accept;
  if (k == PlainKey(key::Esc)) return FieldExit::Abort;
  if (k == ExtKey(key::Left)) return FieldExit::Previous;
  if (k == ExtKey(key::Right)) return FieldExit::Next;
  return std::nullopt;
}

void DrawField(const std::string& text, int width, int col, int row) {
  con::GotoXY(col, row);
  con::Write(std::string(width, ' '));
  con::GotoXY(col, row);
  con::Write(text);
}

void DrawUnit(int unit, int col, int row) {
  con::GotoXY(col, row);
  con::Write(UnitName(unit));
}

int16_t StepUnit(int16_t unit, const KeyCode& k) {
  if (k == PlainKey('+')) return unit == UnitCount ? 1 : unit + 1;
  if (k == PlainKey('-')) return unit == 1 ? UnitCount : unit - 1;
  // Six on or back round 55 units: 49 goes to 55, and 50 to 50 - 49 = 1. PgDn mirrors it, 7 to 1
  // and 6 to 55. These numbers are tied to 55 and do not follow UnitCount.
  if (k == ExtKey(key::PgUp)) return unit < 50 ? unit + 6 : unit - 49;
  if (k == ExtKey(key::PgDn)) return unit > 6 ? unit - 6 : unit + 49;
  return unit;
}

// Items merge only when their names are equal character by character, so one case is kept for all
// letters.
char Capital(uint8_t c) { return static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c); }

}  // namespace

FieldExit EditQuantityField(std::string& text, int col, int row) {
  DrawField(text, QuantityWidth, col, row);
  if (text == "0") {
    text.clear();
    con::GotoXY(col, row);  // the 0 stays in view until the first digit replaces it
  }
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (auto exit = ExitFor(k)) {
      if (text.empty()) text = "0";
      return *exit;
    }
    if (k.ch >= '0' && k.ch <= '9') {
      if (text.size() >= QuantityWidth)
        text = std::string(1, static_cast<char>(k.ch));
      else
        text.push_back(static_cast<char>(k.ch));
    } else if (k == PlainKey(key::Backspace) && !text.empty()) {
      text.pop_back();
    } else {
      // Skipping the redraw matters for an empty text, since DrawField would wipe the 0 still in
      // view.
      continue;
    }
    DrawField(text, QuantityWidth, col, row);
  }
}

FieldExit EditUnitField(int16_t& unit, int col, int row) {
  // StepUnit only works round the circle from a unit within it.
  if (unit < 1 || unit > UnitCount) unit = NoUnit;
  SetCursorVisible(false);
  DrawUnit(unit, col, row);
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (auto exit = ExitFor(k)) {
      SetCursorVisible(true);
      return *exit;
    }
    const int16_t stepped = StepUnit(unit, k);
    if (stepped == unit) continue;
    unit = stepped;
    DrawUnit(unit, col, row);
  }
}

FieldExit EditNameField(std::string& text, int col, int row) {
  if (text.size() > NameWidth) text.resize(NameWidth);
  con::GotoXY(col, row);
  con::Write(std::string(NameWidth, ' '));
  if (text == "NONAME") text.clear();
  con::GotoXY(col, row);
  con::Write(text);
  SetCursorVisible(true);
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (auto exit = ExitFor(k)) {
      if (text.empty()) text = "NONAME";
      return *exit;
    }
    if (k.ch >= 32 && k.ch <= 126) {
      // A full name refuses more characters, while a full quantity starts again.
      if (text.size() >= NameWidth) {
        Beep();
        continue;
      }
      text.push_back(Capital(k.ch));
    } else if (k == PlainKey(key::Backspace)) {
      if (text.empty()) {
        Beep();
        continue;
      }
      text.pop_back();
    } else {
      continue;
    }
    DrawField(text, NameWidth, col, row);
  }
}
