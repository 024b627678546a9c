#include "screen/options_menu.h"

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

}  // namespace

void OptionsMenuLoop(const OptionsMenu& menu) {
  for (;;) {
    if (!kbd::KeyPressed()) {
      menu.idle();
      continue;
    }
    if (!MenuKey(menu, ReadKeyCode())) return;
    if (menu.afterKey) menu.afterKey();
  }
}
