/*
 * Draws a vertical menu bar and turns keys and clicks into selection changes. RunOptionBar draws
 * the bar once and then loops over OptionBarInput, which hands keys to OptionBarKey and resolves
 * clicks through OptionBarItemAt. Both paths redraw after changing the caller's selection, so the
 * bar's window must still be the current one at that point.
 */
#include "screen/option_bar.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/key_input.h"

namespace {

int Shown(const OptionTable& items, int count) { return std::min<int>(count, static_cast<int>(items.size())); }

}  // namespace

void OptionBar(const OptionTable& items, int selected, int count) {
  con::GotoXY(1, 1);
  const int shown = Shown(items, count);
  for (int i = 1; i <= shown; ++i) {
    const bool lit = i == selected;
    con::TextColor(lit ? Colors.SelectText : Colors.MainText);
    con::TextBackground(lit ? Colors.SelectBg : color::Black);
    con::Write(items[i - 1]);
    con::ClrEol();
    if (i < shown) con::WriteLn();
  }
}

int OptionBarItemAt(const OptionTable& items, int count, int col, int row) {
  // OptionBar writes item i on the window's row i, across the window.
  if (col < Console.winLeft || col > Console.winRight) return 0;
  // With the window's top on screen row 5, a click on row 7 gives item 3.
  const int item = row - Console.winTop + 1;
  return item >= 1 && item <= Shown(items, count) && row <= Console.winBottom ? item : 0;
}

BarKey OptionBarInput(const OptionTable& items, int& selected, int count, const InputEvent& e) {
  if (IsKey(e)) return OptionBarKey(items, selected, count, e.key);
  if (!IsClick(e)) return BarKey::Other;
  const int item = OptionBarItemAt(items, count, e.mouse.col, e.mouse.row);
  if (item == 0) return BarKey::Other;
  auto first = FirstOfDoubleClick(e.mouse);
  // The first click has already selected the item, so a double click counts only when both clicks
  // fall on that item.
  if (first && item == selected && OptionBarItemAt(items, count, first->col, first->row) == item) return BarKey::Chosen;
  selected = item;
  OptionBar(items, selected, count);
  return BarKey::Moved;
}

BarKey OptionBarKey(const OptionTable& items, int& selected, int count, KeyCode k) {
  if (k == PlainKey(key::Enter)) return BarKey::Chosen;
  if (k == PlainKey(key::Esc)) return BarKey::Escaped;
  // Without items the wrap would still move the selection: Down from 0 would give 1, an item that
  // does not exist.
  if (count <= 0 || (k != ExtKey(key::Up) && k != ExtKey(key::Down))) return BarKey::Other;
  selected = k == ExtKey(key::Up) ? PreviousWrapped(selected, count) : NextWrapped(selected, count);
  OptionBar(items, selected, count);
  return BarKey::Moved;
}

int RunOptionBar(const OptionTable& items, int& selected, int count) {
  OptionBar(items, selected, count);
  for (;;) {
    switch (OptionBarInput(items, selected, count, ReadInput())) {
      case BarKey::Chosen:
        return selected;
      case BarKey::Escaped:
        return 0;
      default:
        break;
    }
  }
}
