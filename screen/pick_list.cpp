#include "screen/pick_list.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/write_at.h"

namespace {

bool WithinLimits(const PickListSpec& s, size_t entryCount) {
  return s.bottom - s.top >= 2 && s.right - s.left >= 2 && s.left >= 1 && s.top >= 1 &&
         s.right <= ScreenCols && s.bottom <= ScreenRows && s.count >= 1 && s.count < 800 && entryCount >= 1;
}

// Up and Down act only when both highlight colours differ from the ordinary ones.
bool MovesHighlight(const PickListSpec& s) { return s.hiText != s.normText && s.hiBg != s.normBg; }

// Row of the last entry on the last page.
int LastRow(const PickPaging& s) {
  int m = s.count % s.rows;
  return m == 0 ? s.rows : m;
}

void ClearList(const PickListSpec& list) {
  con::TextColor(list.normText);
  con::TextBackground(list.normBg);
  con::ClrScr();
}

void GoToPage(const PickListSpec& list, PickPaging& s, int page) {
  s.page = page;
  ClearList(list);
}

void Home(const PickListSpec& list, PickPaging& s) {
  s.row = 1;
  if (s.page > 0)
    GoToPage(list, s, 0);
  else
    Beep();
}

void Up(const PickListSpec& list, PickPaging& s) {
  if (s.row > 1) {
    --s.row;
  } else if (s.page > 0) {
    s.row = s.rows;
    GoToPage(list, s, s.page - 1);
  } else {
    Beep();
  }
}

void Down(const PickListSpec& list, PickPaging& s) {
  if (s.row == s.rows) {
    if (s.page < s.lastPage) {
      s.row = 1;
      GoToPage(list, s, s.page + 1);
    } else {
      Beep();
    }
  } else if (s.page == s.lastPage && s.row == s.count % s.rows) {
    Beep();
  } else {
    ++s.row;
  }
}

void PageUp(const PickListSpec& list, PickPaging& s) {
  if (s.page > 0)
    GoToPage(list, s, s.page - 1);
  else
    Beep();
}

void PageDown(const PickListSpec& list, PickPaging& s) {
  if (s.page < s.lastPage)
    GoToPage(list, s, s.page + 1);
  else
    Beep();
  if (s.page == s.lastPage) s.row = LastRow(s);
}

void End(const PickListSpec& list, PickPaging& s) {
  if (s.page < s.lastPage)
    GoToPage(list, s, s.lastPage);
  else
    Beep();
  s.row = LastRow(s);
}

}  // namespace

bool IsViewer(const PickListSpec& list) { return list.hiText == list.normText && list.hiBg == list.normBg; }

PickPaging OpenPaging(const PickListSpec& list, int count) {
  PickPaging s;
  s.count = count;
  s.rows = list.bottom - list.top - 1;
  s.lastPage = count / s.rows;
  if (count >= s.rows && count % s.rows == 0) --s.lastPage;
  con::Window(list.left, list.top, list.right, list.bottom);
  ClearList(list);
  return s;
}

bool PagingKey(const PickListSpec& list, PickPaging& s, KeyCode k) {
  if (k.ch != 0) return false;
  switch (k.scan) {
    case key::Home: Home(list, s); return true;
    case key::PgUp: PageUp(list, s); return true;
    case key::PgDn: PageDown(list, s); return true;
    case key::End: End(list, s); return true;
    case key::Up:
      if (!MovesHighlight(list)) return false;
      Up(list, s);
      return true;
    case key::Down:
      if (!MovesHighlight(list)) return false;
      Down(list, s);
      return true;
    default: return false;
  }
}

void DrawPickPage(const PickListSpec& list, const PickPaging& s, const std::vector<std::string>& entries) {
  // Entries start in column 3; a longer one is cut at the window's edge rather
  // than wrapping into the next row.
  const size_t room = static_cast<size_t>(list.right - list.left - 1);
  for (int i = 1; i <= s.rows; ++i) {
    const bool lit = i == s.row;
    con::TextColor(lit ? list.hiText : list.normText);
    con::TextBackground(lit ? list.hiBg : list.normBg);
    con::GotoXY(3, i + 1);
    const int n = s.page * s.rows + i;
    if (n <= s.count) con::Write(std::string_view(entries[n - 1]).substr(0, room));
  }
}

int PickList(const PickListSpec& list, const std::vector<std::string>& entries) {
  SetCursorVisible(false);
  if (!WithinLimits(list, entries.size())) return 0;

  PickPaging s = OpenPaging(list, std::min<int>(list.count, static_cast<int>(entries.size())));
  DrawPickPage(list, s, entries);
  Beep();
  FlushKeys();

  int result = 0;
  for (;;) {
    KeyCode k = ReadKeyCode();
    if (k == PlainKey(key::Esc)) break;
    if (k == PlainKey(key::Enter)) {
      result = LitEntry(s);
      break;
    }
    if (PagingKey(list, s, k)) DrawPickPage(list, s, entries);
  }
  WholeScreen();
  return result;
}
