#include "screen/option_bar.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/key_input.h"

void OptionBar(const OptionTable& items, int selected, int count) {
  con::GotoXY(1, 1);
  const int shown = std::min<int>(count, static_cast<int>(items.size()));
  for (int i = 1; i <= shown; ++i) {
    const bool lit = i == selected;
    con::TextColor(lit ? Colors.SelectText : Colors.MainText);
    con::TextBackground(lit ? Colors.SelectBg : color::Black);
    con::Write(items[i - 1]);
    con::ClrEol();
    if (i < shown) con::WriteLn();
  }
}

BarKey OptionBarKey(const OptionTable& items, int& selected, int count, KeyCode k) {
  if (k == PlainKey(key::Enter)) return BarKey::Chosen;
  if (k == PlainKey(key::Esc)) return BarKey::Escaped;
  if (count <= 0 || (k != ExtKey(key::Up) && k != ExtKey(key::Down))) return BarKey::Other;
  selected = k == ExtKey(key::Up) ? PreviousWrapped(selected, count) : NextWrapped(selected, count);
  OptionBar(items, selected, count);
  return BarKey::Moved;
}

int RunOptionBar(const OptionTable& items, int& selected, int count) {
  OptionBar(items, selected, count);
  for (;;) {
    switch (OptionBarKey(items, selected, count, ReadKeyCode())) {
      case BarKey::Chosen:
        return selected;
      case BarKey::Escaped:
        return 0;
      default:
        break;
    }
  }
}
