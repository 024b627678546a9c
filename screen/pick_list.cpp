#include "screen/pick_list.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/write_at.h"

namespace {

// One running list: R rows a page, pages 0..P, page p, row r (from 1).
struct PickState {
  const PickListSpec& list;
  const std::vector<std::string>& entries;
  int count = 0;
  int R = 0;
  int P = 0;
  int p = 0;
  int r = 1;
};

bool WithinLimits(const PickListSpec& s, size_t entryCount) {
  return s.bottom - s.top >= 2 && s.right - s.left >= 2 && s.left >= 1 && s.top >= 1 &&
         s.right <= ScreenCols && s.bottom <= ScreenRows && s.count >= 1 && s.count < 800 && entryCount >= 1;
}

// Up and Down act only when both highlight colours differ from the ordinary ones.
bool MovesHighlight(const PickListSpec& s) { return s.hiText != s.normText && s.hiBg != s.normBg; }

// Row of the last entry on the last page.
int LastRow(const PickState& s) {
  int m = s.count % s.R;
  return m == 0 ? s.R : m;
}

void ClearList(const PickState& s) {
  con::TextColor(s.list.normText);
  con::TextBackground(s.list.normBg);
  con::ClrScr();
}

void DrawPage(const PickState& s) {
  // Entries start in column 3; a longer one is cut at the window's edge rather
  // than wrapping into the next row.
  const size_t room = static_cast<size_t>(s.list.right - s.list.left - 1);
  for (int i = 1; i <= s.R; ++i) {
    const bool lit = i == s.r;
    con::TextColor(lit ? s.list.hiText : s.list.normText);
    con::TextBackground(lit ? s.list.hiBg : s.list.normBg);
    con::GotoXY(3, i + 1);
    const int n = s.p * s.R + i;
    if (n <= s.count) con::Write(std::string_view(s.entries[n - 1]).substr(0, room));
  }
}

void GoToPage(PickState& s, int page) {
  s.p = page;
  ClearList(s);
}

void Home(PickState& s) {
  s.r = 1;
  if (s.p > 0)
    GoToPage(s, 0);
  else
    Beep();
}

void Up(PickState& s) {
  if (s.r > 1) {
    --s.r;
  } else if (s.p > 0) {
    s.r = s.R;
    GoToPage(s, s.p - 1);
  } else {
    Beep();
  }
}

void Down(PickState& s) {
  if (s.r == s.R) {
    if (s.p < s.P) {
      s.r = 1;
      GoToPage(s, s.p + 1);
    } else {
      Beep();
    }
  } else if (s.p == s.P && s.r == s.count % s.R) {
    Beep();
  } else {
    ++s.r;
  }
}

void PageUp(PickState& s) {
  if (s.p > 0)
    GoToPage(s, s.p - 1);
  else
    Beep();
}

void PageDown(PickState& s) {
  if (s.p < s.P)
    GoToPage(s, s.p + 1);
  else
    Beep();
  if (s.p == s.P) s.r = LastRow(s);
}

void End(PickState& s) {
  if (s.p < s.P)
    GoToPage(s, s.P);
  else
    Beep();
  s.r = LastRow(s);
}

// Applies one key; returns true when it moved (or refused to move) the highlight.
bool Move(PickState& s, KeyCode k) {
  if (k.ch != 0) return false;
  switch (k.scan) {
    case key::Home: Home(s); return true;
    case key::PgUp: PageUp(s); return true;
    case key::PgDn: PageDown(s); return true;
    case key::End: End(s); return true;
    case key::Up:
      if (!MovesHighlight(s.list)) return false;
      Up(s);
      return true;
    case key::Down:
      if (!MovesHighlight(s.list)) return false;
      Down(s);
      return true;
    default: return false;
  }
}

}  // namespace

bool IsViewer(const PickListSpec& list) { return list.hiText == list.normText && list.hiBg == list.normBg; }

int PickList(const PickListSpec& list, const std::vector<std::string>& entries) {
  SetCursorVisible(false);
  if (!WithinLimits(list, entries.size())) return 0;

  PickState s{list, entries};
  s.count = std::min<int>(list.count, static_cast<int>(entries.size()));
  s.R = list.bottom - list.top - 1;
  s.P = s.count / s.R;
  if (s.count >= s.R && s.count % s.R == 0) --s.P;

  con::Window(list.left, list.top, list.right, list.bottom);
  ClearList(s);
  DrawPage(s);
  Beep();
  FlushKeys();

  int result = 0;
  for (;;) {
    KeyCode k = ReadKeyCode();
    if (k == PlainKey(key::Esc)) break;
    if (k == PlainKey(key::Enter)) {
      result = s.p * s.R + s.r;
      break;
    }
    if (Move(s, k)) DrawPage(s);
  }
  WholeScreen();
  return result;
}
