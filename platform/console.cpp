/*
 * Keeps the text screen as cells in Console and does the window's cursor moves, clearing,
 * scrolling and writing there. Window edges and cursor are stored as absolute positions, while
 * callers give window-relative ones. Text passes byte by byte through WriteChar, which acts on
 * control bytes and hands the rest to PutGlyph. The host shows changes only when Present is
 * called, but byte 7 sounds its bell at once.
 */
#include "platform/console.h"

#include "platform/host.h"

ConsoleState Console;

namespace con {
namespace {

Cell BlankCell() { return Cell{' ', Console.textAttr}; }

Cell& CellAt(int col, int row) { return Console.screen.cells[row - 1][col - 1]; }

void ClearRows(int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row)
    for (int col = Console.winLeft; col <= Console.winRight; ++col) CellAt(col, row) = BlankCell();
}

// Moves window rows [from+1 .. bottom] up by one and blanks the bottom row.
void ScrollUpFrom(int fromRow) {
  // Copying runs downwards so that each row is read before it is overwritten; ScrollDownFrom runs
  // upwards for the same reason.
  for (int row = fromRow; row < Console.winBottom; ++row)
    for (int col = Console.winLeft; col <= Console.winRight; ++col) CellAt(col, row) = CellAt(col, row + 1);
  ClearRows(Console.winBottom, Console.winBottom);
}

void ScrollDownFrom(int fromRow) {
  for (int row = Console.winBottom; row > fromRow; --row)
    for (int col = Console.winLeft; col <= Console.winRight; ++col) CellAt(col, row) = CellAt(col, row - 1);
  ClearRows(fromRow, fromRow);
}

void LineFeed() {
  auto& s = Console.screen;
  if (s.cursorRow < Console.winBottom)
    ++s.cursorRow;
  else
    ScrollUpFrom(Console.winTop);
}

void PutGlyph(uint8_t ch) {
  auto& s = Console.screen;
  CellAt(s.cursorCol, s.cursorRow) = Cell{ch, Console.textAttr};
  // The wrap comes as soon as the last column is filled, so a character in the window's bottom
  // right cell scrolls the window at once.
  if (++s.cursorCol > Console.winRight) {
    s.cursorCol = Console.winLeft;
    LineFeed();
  }
}

}  // namespace

void Reset() { Console = ConsoleState{}; }

void Window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > ScreenCols || bottom > ScreenRows || left > right || top > bottom) return;
  Console.winLeft = left;
  Console.winTop = top;
  Console.winRight = right;
  Console.winBottom = bottom;
  Console.screen.cursorCol = left;
  Console.screen.cursorRow = top;
}

void ClrScr() {
  ClearRows(Console.winTop, Console.winBottom);
  Console.screen.cursorCol = Console.winLeft;
  Console.screen.cursorRow = Console.winTop;
}

void ClrEol() {
  auto& s = Console.screen;
  for (int col = s.cursorCol; col <= Console.winRight; ++col) CellAt(col, s.cursorRow) = BlankCell();
}

void InsLine() { ScrollDownFrom(Console.screen.cursorRow); }

void DelLine() { ScrollUpFrom(Console.screen.cursorRow); }

void GotoXY(int col, int row) {
  int absCol = Console.winLeft + col - 1;
  int absRow = Console.winTop + row - 1;
  // A refused move leaves the cursor where it was: in a window of columns 59 to 75, column 18
  // would be 76 and is ignored.
  if (col < 1 || row < 1 || absCol > Console.winRight || absRow > Console.winBottom) return;
  Console.screen.cursorCol = absCol;
  Console.screen.cursorRow = absRow;
}

int WhereX() { return Console.screen.cursorCol - Console.winLeft + 1; }

int WhereY() { return Console.screen.cursorRow - Console.winTop + 1; }

void TextColor(int color) {
  uint8_t fg = static_cast<uint8_t>(color & 0x0F);
  uint8_t blink = (color & 0xF0) ? 0x80 : 0;
  // Mask 0x70 keeps the background. Colour 20 gives foreground 4 with the blink bit set.
  Console.textAttr = static_cast<uint8_t>((Console.textAttr & 0x70) | blink | fg);
}

void TextBackground(int color) {
  Console.textAttr = static_cast<uint8_t>((Console.textAttr & 0x8F) | ((color & 0x07) << 4));
}

void TextAttr(uint8_t attr) { Console.textAttr = attr; }

void WriteChar(uint8_t ch) {
  auto& s = Console.screen;
  switch (ch) {
    case 7:
      CurrentHost().Bell();
      break;
    case 8:
      // Backspace only moves the cursor; the cell keeps its character, and the left edge stops it.
      if (s.cursorCol > Console.winLeft) --s.cursorCol;
      break;
    case 10:
      LineFeed();
      break;
    case 13:
      s.cursorCol = Console.winLeft;
      break;
    default:
      PutGlyph(ch);
  }
}

void Write(std::string_view text) {
  for (char c : text) WriteChar(static_cast<uint8_t>(c));
}

void WriteLn(std::string_view text) {
  Write(text);
  WriteChar(13);
  WriteChar(10);
}

void SetCursorShape(uint8_t startLine, uint8_t /*endLine*/) {
  Console.screen.cursorVisible = (startLine & 0x20) == 0;
}

void Present() { CurrentHost().Present(Console.screen); }

}  // namespace con
