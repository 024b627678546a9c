/*
 * Shows the start-up logo and sets the colour mode that the later screens use. ShowLogo reads the
 * picture file into a fixed grid, draws it cell by cell with PictureColor choosing the colours,
 * then lays the title, a frame and two panels over it, waiting for a key between stages. The
 * drawing helpers work in window coordinates, so each depends on the window that was set last.
 */
#include "shell/logo.h"

#include <string>
#include <vector>

#include "book/book_files.h"
#include "common/program_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/title_plate.h"
#include "screen/write_at.h"

namespace {

constexpr int PictureLines = 23;
constexpr int PictureWidth = 80;
constexpr int ShownColumns = 79;

struct CellColor {
  int fg;
  int bg;
};

// The colouring rules of the picture: by position, then by character, then the
// title area, then monochrome.
CellColor PictureColor(uint8_t ch, int line, int col) {
  bool band = line >= 19 && col >= 8 && col <= 72;
  CellColor c{band ? color::Black : color::LightBlue, band ? color::Green : color::Black};
  bool upper = line < 13;
  switch (ch) {
    case 16: c.fg = color::LightRed + color::Blink; break;
    case 21: c = {color::LightBlue, color::Black}; break;
    case 179: c.fg = upper ? color::LightGrey : color::Black; break;
    case 201:
    case 202:
    case 187: c.fg = color::White; break;
    case 186: c.fg = upper ? color::White : color::Brown; break;
    case 208: c = {color::Brown, color::Black}; break;
    case 221:
    case 222:
    case 223: c.fg = upper ? color::LightBlue : color::Yellow; break;
    default: break;
  }
  if (line >= 20 && line <= 22 && col >= 26 && col <= 55) c = {color::Brown, color::Black};
  if (!Program.ColorOn && ch != 16) c.fg = color::White;
  return c;
}

std::vector<std::string> ReadPicture(const std::string& file) {
  // The grid starts as 23 lines of 80 blanks, so a short, narrow or empty file still gives
  // DrawPicture a cell for each position. Extra lines and columns are dropped.
  std::vector<std::string> picture(PictureLines, std::string(PictureWidth, ' '));
  std::vector<std::string> lines;
  dos::ReadTextLines(file, lines);
  for (size_t i = 0; i < lines.size() && i < PictureLines; ++i)
    picture[i].replace(0, std::min(lines[i].size(), size_t(PictureWidth)), lines[i], 0, PictureWidth);
  return picture;
}

void DrawPicture(const std::vector<std::string>& picture) {
  for (int line = 1; line <= PictureLines; ++line) {
    for (int col = 1; col <= ShownColumns; ++col) {
      uint8_t ch = static_cast<uint8_t>(picture[line - 1][col - 1]);
      CellColor c = PictureColor(ch, line, col);
      con::TextColor(c.fg);
      con::TextBackground(c.bg);
      con::WriteChar(ch);
    }
    // No line break after the last picture line, which already stands near the bottom of the
    // screen.
    if (line < PictureLines) con::WriteLn();
  }
}

// Three nested rectangles, each drawn over the one before. PanelLine counts rows inside the
// innermost: a panel from 4,3 to 18,9 leaves 6,5 to 16,7, three rows of eleven columns.
void DrawPanel(int left, int top, int right, int bottom) {
  con::TextColor(color::Black);
  con::TextBackground(Colors.ScreenBg);
  ClearArea(left, top, right, bottom);
  con::TextBackground(color::LightGrey);
  ClearArea(left + 1, top + 1, right - 1, bottom - 1);
  con::TextBackground(color::Black);
  ClearArea(left + 2, top + 2, right - 2, bottom - 2);
}

void PanelLine(int row, int color, const char* text) {
  con::TextColor(color);
  con::GotoXY(1, row);
  con::Write(text);
}

}  // namespace

void DrawLineFrame(int left, int top, int right, int bottom) {
  con::Window(left, top, right, bottom);
  const int width = right - left + 1, height = bottom - top + 1;
  auto horizontal = [&](int row, uint8_t leftCorner, uint8_t rightCorner) {
    con::GotoXY(1, row);
    con::WriteChar(' ');
    con::WriteChar(leftCorner);
    for (int c = 3; c <= width - 2; ++c) con::WriteChar(196);
    con::WriteChar(rightCorner);
    // The last column is cleared, not written, so no character goes into the bottom-right cell. At
    // width 80 the corners stand in columns 2 and 79.
    con::ClrEol();
  };
  horizontal(1, 218, 191);
  for (int row = 2; row < height; ++row) {
    con::GotoXY(width - 1, row);
    con::WriteChar(179);
    con::ClrEol();
  }
  for (int row = 2; row < height; ++row) {
    con::GotoXY(1, row);
    con::WriteChar(' ');
    con::WriteChar(179);
  }
  horizontal(height, 192, 217);
}

void ShowLogo() {
  // The colours are settled before the file is looked for, because the menu needs them even when
  // there is no logo to show.
  Program.ColorOn = IsColorMode();
  SetColorScheme();
  const std::string file = Program.ProgramPath + bookfile::Logo;
  if (!dos::TextFileExists(file)) return;

  WholeScreen();
  con::ClrScr();
  SetCursorVisible(false);
  con::WriteLn();
  DrawPicture(ReadPicture(file));

  con::Window(26, 21, 55, 23);
  con::TextBackground(color::Black);
  con::GotoXY(6, 2);
  WriteColoredTitle(IsColorMode() ? color::LightBlue : color::LightGrey);

  bool colorMode = IsColorMode();
  con::TextColor(colorMode ? color::Yellow : color::Black);
  con::TextBackground(colorMode ? color::Red : color::LightGrey);
  DrawLineFrame(1, 1, ScreenCols, ScreenRows);
  ReadAnyKey();

  DrawPanel(4, 3, 18, 9);
  PanelLine(1, 15, "  CALVORNA");
  PanelLine(2, 14, "  KITCHEN");
  PanelLine(3, 14, "   v" CVN_VERSION);
  ReadAnyKey();

  DrawPanel(63, 8, 77, 13);
  PanelLine(1, 140, "  WELCOME!");
  PanelLine(2, 14, "  Enjoy!");
  kbd::WaitForKey();
  // The wait leaves the key in the buffer; without this flush the menu would act on it.
  FlushKeys();
  // The panel's small window would otherwise stay in force for whatever is drawn next.
  WholeScreen();
}
