// The window follows the cursor; the redraw compares the window's cells with
// what the text wants there and writes only the ones that differ, after
// moving whole rows when lines were opened, removed or scrolled.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "screen/text_area_edit.h"

unsigned char TextAreaGlyph(unsigned char byte) {
  switch (byte) {
    case 7:
    case 8:
    case 10:
    case 13:
      return 254;
    default:
      return byte;
  }
}

namespace {

int WindowWidth(const TextAreaParams& p) {
  return std::min(p.MaxWidth + 1, Console.winRight - Console.winLeft + 1);
}

int WindowRows(const TextAreaParams& p) { return std::min(p.ShowRows, Console.winBottom - Console.winTop + 1); }

const Cell& Shown(int col, int row) {
  return Console.screen.cells[Console.winTop + row - 2][Console.winLeft + col - 2];
}

// The last column is only ever blank and is cleared rather than written, so
// the console never wraps or scrolls behind the editor's back.
int SyncRow(int row, std::string_view text, int width) {
  Cell want[ScreenCols];
  const Cell blank{' ', Console.textAttr};
  const int len = std::min(static_cast<int>(text.size()), width - 1);
  for (int col = 1; col <= width; ++col)
    want[col - 1] = col <= len ? Cell{TextAreaGlyph(static_cast<unsigned char>(text[col - 1])), blank.attr} : blank;
  const Cell* shown = &Shown(1, row);
  if (std::equal(want, want + width, shown)) return 0;
  int written = 0;
  int col = 1;
  while (col < width) {
    if (shown[col - 1] == want[col - 1]) {
      ++col;
      continue;
    }
    con::GotoXY(col, row);
    for (; col < width && !(shown[col - 1] == want[col - 1]); ++col, ++written) con::WriteChar(want[col - 1].ch);
  }
  if (!(shown[width - 1] == want[width - 1])) {
    con::GotoXY(width, row);
    con::ClrEol();
    ++written;
  }
  return written;
}

// Moves window rows from row on by one (down for delta > 0, up otherwise),
// count times. The rows still to compare move along with them, and the row
// that comes out blank joins them.
void ShiftRows(int row, int delta, int count, int rows, bool* sync, TextAreaOutcome& out) {
  con::GotoXY(1, row);
  for (int i = 0; i < count; ++i) {
    if (delta > 0) {
      con::InsLine();
      for (int r = rows; r > row; --r) sync[r] = sync[r - 1];
      sync[row] = true;
    } else {
      con::DelLine();
      for (int r = row; r < rows; ++r) sync[r] = sync[r + 1];
      sync[rows] = true;
    }
    ++out.RowsScrolled;
  }
}

std::string_view ShownLine(const TextAreaState& s, int row) {
  const int k = s.TopLine + row - 1;
  const bool inText = k >= 1 && k <= s.LineCount && k <= static_cast<int>(s.Lines.size());
  return inText ? std::string_view(s.Lines[static_cast<size_t>(k - 1)]) : std::string_view();
}

}  // namespace

void TextAreaRedraw(const TextAreaState& s, const TextAreaParams& p, TextAreaOutcome* out) {
  const int width = WindowWidth(p);
  const int rows = WindowRows(p);
  int written = 0;
  for (int row = 1; row <= rows; ++row) written += SyncRow(row, ShownLine(s, row), width);
  con::GotoXY(s.CursorColumn, s.CursorLine - s.TopLine + 1);
  if (out) out->CellsWritten += written;
}

namespace textarea {

void FollowCursor(TextAreaState& s, const TextAreaParams& p) {
  const int row = s.CursorLine - s.TopLine + 1;
  if (row > p.EditRows) s.TopLine = s.CursorLine - p.EditRows + 1;
  if (row < 1) s.TopLine = s.CursorLine;
}

// The window showed the text before the key from oldTop: replay the opened
// and removed lines and the scroll as row moves, then compare only the rows
// of lines the key wrote to and the rows the moves uncovered.
void Show(TextEdit& e, int oldTop) {
  const int rows = WindowRows(e.p);
  const int scroll = e.s.TopLine - oldTop;
  if (e.shiftsLost || e.out.Full || std::abs(scroll) >= rows) {
    TextAreaRedraw(e.s, e.p, &e.out);
    return;
  }
  bool sync[ScreenRows + 1] = {};
  for (int i = 0; i < e.shiftCount; ++i) {
    const int row = e.shifts[i].line - oldTop + 1;
    if (row >= 1 && row <= rows) ShiftRows(row, e.shifts[i].delta, 1, rows, sync, e.out);
  }
  if (scroll != 0) ShiftRows(1, scroll > 0 ? -1 : +1, std::abs(scroll), rows, sync, e.out);
  for (int k = std::max(e.dirtyFrom, e.s.TopLine); k <= e.dirtyTo; ++k) {
    const int row = k - e.s.TopLine + 1;
    if (row > rows) break;
    sync[row] = true;
  }
  const int width = WindowWidth(e.p);
  for (int row = 1; row <= rows; ++row)
    if (sync[row]) e.out.CellsWritten += SyncRow(row, ShownLine(e.s, row), width);
  con::GotoXY(e.s.CursorColumn, e.s.CursorLine - e.s.TopLine + 1);
}

}  // namespace textarea
