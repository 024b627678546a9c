// The window follows the cursor; the redraw compares the window's cells with
// what the text wants there and writes only the ones that differ, after
// moving whole rows when lines were opened, removed or scrolled.
#include <algorithm>
#include <cstdlib>
#include <string>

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
int SyncRow(int row, const std::string& text, int width) {
  const uint8_t attr = Console.textAttr;
  const int len = std::min(static_cast<int>(text.size()), width - 1);
  auto want = [&](int col) {
    return Cell{col <= len ? TextAreaGlyph(static_cast<unsigned char>(text[col - 1])) : uint8_t{' '}, attr};
  };
  int written = 0;
  int col = 1;
  while (col < width) {
    if (Shown(col, row) == want(col)) {
      ++col;
      continue;
    }
    con::GotoXY(col, row);
    for (; col < width && !(Shown(col, row) == want(col)); ++col, ++written) con::WriteChar(want(col).ch);
  }
  if (!(Shown(width, row) == want(width))) {
    con::GotoXY(width, row);
    con::ClrEol();
    ++written;
  }
  return written;
}

void ShiftRows(int row, int delta, int count, TextAreaOutcome& out) {
  con::GotoXY(1, row);
  for (int i = 0; i < count; ++i) {
    if (delta > 0)
      con::InsLine();
    else
      con::DelLine();
    ++out.RowsScrolled;
  }
}

}  // namespace

void TextAreaRedraw(const TextAreaState& s, const TextAreaParams& p, TextAreaOutcome* out) {
  const int width = WindowWidth(p);
  const int rows = WindowRows(p);
  const std::string none;
  int written = 0;
  for (int row = 1; row <= rows; ++row) {
    const int k = s.TopLine + row - 1;
    const bool inText = k >= 1 && k <= s.LineCount && k <= static_cast<int>(s.Lines.size());
    written += SyncRow(row, inText ? s.Lines[static_cast<size_t>(k - 1)] : none, width);
  }
  con::GotoXY(s.CursorColumn, s.CursorLine - s.TopLine + 1);
  if (out) out->CellsWritten += written;
}

namespace textarea {

void FollowCursor(TextAreaState& s, const TextAreaParams& p) {
  const int row = s.CursorLine - s.TopLine + 1;
  if (row > p.EditRows) s.TopLine = s.CursorLine - p.EditRows + 1;
  if (row < 1) s.TopLine = s.CursorLine;
}

void Show(TextEdit& e, int oldTop) {
  const int rows = WindowRows(e.p);
  for (int i = 0; i < e.shiftCount; ++i) {
    const int row = e.shifts[i].line - oldTop + 1;
    if (row >= 1 && row <= rows) ShiftRows(row, e.shifts[i].delta, 1, e.out);
  }
  const int scroll = e.s.TopLine - oldTop;
  if (scroll != 0 && std::abs(scroll) < rows) ShiftRows(1, scroll > 0 ? -1 : +1, std::abs(scroll), e.out);
  TextAreaRedraw(e.s, e.p, &e.out);
}

}  // namespace textarea
