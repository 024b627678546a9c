/*
 * Shows a list one page at a time and lets the user move a highlight and choose an entry.
 * OpenPaging works out the pages, PagingKey and PagingMouse change the page and the lit row, and
 * DrawPickPage writes the entries. A page turn only clears the window, so the caller must draw
 * again whenever one of the movers returns true.
 */
#include "screen/pick_list.h"

#include <algorithm>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/write_at.h"

namespace {

// A window at least three rows high leaves at least one entry row between its first and last, so
// the divisions by rows in the paging never meet a zero.
bool WithinLimits(const PickListSpec& s, size_t entryCount) {
  return s.bottom - s.top >= 2 && s.right - s.left >= 2 && s.left >= 1 && s.top >= 1 &&
         s.right <= ScreenCols && s.bottom <= ScreenRows && s.count >= 1 && s.count < 800 && entryCount >= 1;
}

// Up and Down act only when both highlight colours differ from the ordinary ones.
bool MovesHighlight(const PickListSpec& s) { return s.hiText != s.normText && s.hiBg != s.normBg; }

// Row of the last entry on the last page.
int LastRow(const PickPaging& s) {
  // With 10 rows, 25 entries end on row 5; 20 entries leave remainder 0, which means a full page
  // and so row 10.
  int m = s.count % s.rows;
  return m == 0 ? s.rows : m;
}

void ClearList(const PickListSpec& list) {
  con::TextColor(list.normText);
  con::TextBackground(list.normBg);
  con::ClrScr();
}

// The clearing matters because DrawPickPage writes only the entries' own text: a shorter entry, or
// a row past the last one, would leave the old page showing.
void GoToPage(const PickListSpec& list, PickPaging& s, int page) {
  s.page = page;
  ClearList(list);
}

// On page 0 this beeps even when the highlight moves, for instance from row 4 to row 1.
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
    // Pages before the last are full, so the bottom row of the previous page holds an entry.
    s.row = s.rows;
    GoToPage(list, s, s.page - 1);
  } else {
    Beep();
  }
}

// A full page is dealt with first because the remainder test cannot catch it: with 20 entries and
// 10 rows the remainder is 0, which no lit row equals. With 25 entries the highlight stops on row
// 5 of page 2.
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
  // The last page may be shorter than the row kept from the page before: with 25 entries and 10
  // rows, PgDn from row 8 of page 1 lands on row 5.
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
  // The window's first and last rows hold no entries: top 5 and bottom 16 leave 10 rows.
  s.rows = list.bottom - list.top - 1;
  s.lastPage = count / s.rows;
  // Pages count from 0, so an exact fit must not open an empty page: 20 entries at 10 rows give 2,
  // lowered to 1.
  if (count >= s.rows && count % s.rows == 0) --s.lastPage;
  con::Window(list.left, list.top, list.right, list.bottom);
  ClearList(list);
  return s;
}

// True means the key was taken, even if it only beeped.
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

namespace {

// Row i of a page stands on this row of the list's window (the first is the frame's).
int WindowRowOf(int pageRow) { return pageRow + 1; }

// The page row a screen cell lies on; 0 outside the entries shown.
int PageRowAt(const PickListSpec& list, const PickPaging& s, int col, int row) {
  if (col <= list.left || col >= list.right) return 0;
  const int pageRow = row - list.top + 1 - WindowRowOf(0);
  // The last test turns away blank rows of a short last page: at 10 rows a page, row 6 of page 2
  // would be entry 26 of 25.
  if (pageRow < 1 || pageRow > s.rows || s.page * s.rows + pageRow > s.count) return 0;
  return pageRow;
}

// The wheel as the key that moves one step, but silent where that key would beep.
bool Wheel(const PickListSpec& list, PickPaging& s, bool down) {
  const bool viewer = !MovesHighlight(list);
  const bool atEnd = down ? s.page == s.lastPage && (viewer || s.row == LastRow(s)) : s.page == 0 && (viewer || s.row == 1);
  if (atEnd) return false;
  return PagingKey(list, s, ExtKey(viewer ? (down ? key::PgDn : key::PgUp) : (down ? key::Down : key::Up)));
}

}  // namespace

// A double click sets *chosen but nothing here clears it, so the caller must set it to false
// before each event.
bool PagingMouse(const PickListSpec& list, PickPaging& s, const InputEvent& e, bool* chosen) {
  if (IsMouse(e, MouseAction::WheelUp) || IsMouse(e, MouseAction::WheelDown))
    return Wheel(list, s, IsMouse(e, MouseAction::WheelDown));
  if (!IsClick(e)) return false;
  const int pageRow = PageRowAt(list, s, e.mouse.col, e.mouse.row);
  if (pageRow == 0) return false;
  auto first = FirstOfDoubleClick(e.mouse);
  if (first && PageRowAt(list, s, first->col, first->row) == pageRow && (pageRow == s.row || !MovesHighlight(list))) {
    *chosen = true;
    return false;
  }
  if (!MovesHighlight(list) || pageRow == s.row) return false;
  s.row = pageRow;
  return true;
}

void DrawPickPage(const PickListSpec& list, const PickPaging& s, const std::vector<std::string>& entries) {
  // Entries start in column 3; a longer one is cut at the window's edge rather
  // than wrapping into the next row.
  const size_t room = static_cast<size_t>(list.right - list.left - 1);
  for (int i = 1; i <= s.rows; ++i) {
    const bool lit = i == s.row;
    con::TextColor(lit ? list.hiText : list.normText);
    con::TextBackground(lit ? list.hiBg : list.normBg);
    con::GotoXY(3, WindowRowOf(i));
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
  // Keys typed before the list appeared are dropped so that they cannot choose an entry.
  FlushKeys();

  int result = 0;
  for (;;) {
    const InputEvent e = ReadInput();
    bool chosen = false;
    if (!IsKey(e)) {
      if (PagingMouse(list, s, e, &chosen)) DrawPickPage(list, s, entries);
      // Only a double click goes on to the Enter branch below.
      if (!chosen) continue;
    }
    if (e.key == PlainKey(key::Esc)) break;
    if (chosen || e.key == PlainKey(key::Enter)) {
      result = LitEntry(s);
      break;
    }
    if (PagingKey(list, s, e.key)) DrawPickPage(list, s, entries);
  }
  WholeScreen();
  return result;
}
