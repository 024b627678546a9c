/*
 * Paints the panel of a module's options menu and runs its input loop. OptionsMenuLoop calls idle
 * while nothing waits, then passes a key to MenuKey or a click to MenuClick; false from either
 * ends the loop. The highlighted item belongs to the owner, since bar is a reference that both
 * handlers write through.
 */
#include "screen/options_menu.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"

void PaintOptionsPanel(int left, int top, int right, int bottom, std::string_view escLine) {
  con::TextBackground(color::Black);
  ClearArea(left - 2, top - 1, right + 2, bottom + 1);
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  ClearArea(left, top, right, bottom);
  // The row counts within the grey area, so this comes before the inner ClearArea: top 5 and
  // bottom 20 give row 16.
  con::GotoXY(1, bottom - top + 1);
  con::Write(escLine);
  con::TextBackground(color::Black);
  ClearArea(left + 1, top + 1, right - 1, bottom - 1);
  SetCursorVisible(false);
}

namespace {

bool MenuKey(const OptionsMenu& menu, const KeyCode& k) {
  if (k == ExtKey(key::Up) || k == ExtKey(key::Down)) {
    menu.bar = k == ExtKey(key::Up) ? PreviousWrapped(menu.bar, menu.count) : NextWrapped(menu.bar, menu.count);
    menu.drawBar();
    return true;
  }
  if (k == PlainKey(key::Enter)) return menu.choose(menu.bar);
  return menu.otherKey(k);
}

// The bar's items are only counted here: any texts of the right number hit-test alike.
bool MenuClick(const OptionsMenu& menu, const MouseReport& click) {
  menu.drawBar();  // the bar's window, where it is hit-tested
  // A negative count would become a huge size here, hence the floor of 0.
  const OptionTable rows(static_cast<size_t>(std::max(0, menu.count)));
  const int item = OptionBarItemAt(rows, menu.count, click.col, click.row);
  if (item == 0) return true;
  auto first = FirstOfDoubleClick(click);
  if (first && item == menu.bar && OptionBarItemAt(rows, menu.count, first->col, first->row) == item)
    return menu.choose(menu.bar);
  menu.bar = item;
  menu.drawBar();
  return true;
}

}  // namespace

void OptionsMenuLoop(const OptionsMenu& menu) {
  for (;;) {
    if (!kbd::KeyPressed()) {
      menu.idle();
      continue;
    }
    const InputEvent e = ReadInput();
    if (!IsKey(e) && !IsClick(e)) continue;
    if (!(IsKey(e) ? MenuKey(menu, e.key) : MenuClick(menu, e.mouse))) return;
    // This also runs after a click that hit no item, since MenuClick returns true for it.
    if (menu.afterKey) menu.afterKey();
  }
}
