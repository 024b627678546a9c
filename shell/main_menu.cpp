/*
 * Paints the title screen and runs the main menu until quitting is confirmed. MainMenuLoop turns
 * keys and clicks into a move of the selection, a call through the Modules table or the quit
 * question. MainMenu holds the selection and the quit flag, and the painting code reads the
 * selection to highlight the right tile. After a module returns, the whole title screen is painted
 * again, because the module may have drawn over it.
 */
#include "shell/main_menu.h"

#include <optional>

#include "common/program_state.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_hints.h"
#include "screen/key_input.h"
#include "screen/title_plate.h"
#include "shell/module_table.h"

MainMenuState MainMenu;

void ResetMainMenu() { MainMenu = MainMenuState{}; }

namespace {

struct TileLayout {
  int frameLeft, frameRight, winLeft, winRight;
  const char* line1;
  const char* line2;
};

// Each tile's grey frame covers these rows, its window of two lines inside.
constexpr int TileFrameTop = 10, TileFrameBottom = 15, TileWinTop = 11, TileWinBottom = 14;

constexpr TileLayout Tiles[5] = {
    {9, 19, 10, 18, "GROCERY", "LISTING"},   {22, 32, 23, 31, " MEALS ", "PLANNER"},
    {35, 46, 36, 45, "RECIPES", "MANAGER"},  {49, 59, 50, 58, " EDIT  ", "NOTEPAD"},
    {62, 72, 63, 71, " DISK  ", "OPTIONS"},
};

constexpr const char* CreditLine = "  Calvorna Kitchen  -  recipes, meal plans and grocery lists  1.0 ";

void PaintFrameAndBorder() {
  FramedBox(color::Black, color::Black, Colors.ScreenBg, color::Black, 3, 2, 78, 24, "");
  con::TextBackground(color::LightGrey);
  ClearArea(1, 1, 80, 1);
  ClearArea(1, 25, 80, 25);
  con::TextColor(color::Black);
  // Written in the bottom row because that was the last area cleared; another ClearArea in between
  // would move the text.
  con::Write(CreditLine);
  ClearArea(79, 1, 80, 25);
  ClearArea(1, 1, 2, 25);
  if (Program.ColorOn) {
    con::TextBackground(color::Blue);
  } else {
    con::TextColor(color::White);
    con::TextBackground(color::Black);
  }
  ClearArea(5, 3, 76, 23);
}

void PaintTitlePlate() {
  DrawTitlePlate(4);
  if (!Program.ColorOn) con::TextColor(color::Black);
}

// The tile whose frame holds a screen cell.
std::optional<Tile> TileAt(int col, int row) {
  if (row < TileFrameTop || row > TileFrameBottom) return std::nullopt;
  for (int i = 0; i < 5; ++i)
    if (col >= Tiles[i].frameLeft && col <= Tiles[i].frameRight) return static_cast<Tile>(i);
  return std::nullopt;
}

// Wraps at both ends. Adding 5 keeps the sum from going negative: left from Grocery is (0 - 1 + 5)
// % 5 = 4, Disk, and right from Disk is (4 + 1 + 5) % 5 = 0, Grocery.
Tile Neighbour(Tile t, int step) { return static_cast<Tile>((static_cast<int>(t) + step + 5) % 5); }

void Select(Tile next) {
  // The old tile is redrawn plain before the selection changes. If next is the same tile, the
  // second draw restores its highlight.
  DrawTile(MainMenu.selected, false);
  MainMenu.selected = next;
  DrawTile(next, true);
}

// An empty entry returns at once, leaving the screen and ActiveModule as they were. For Notepad
// and Disk, ActiveModule is set here before the call; the other three cases leave it alone. It
// goes back to MainMenu only once the title screen is repainted.
void OpenSelectedModule() {
  FlushKeys();
  switch (MainMenu.selected) {
    case Tile::Recipes:
      if (!Modules.Recipes) return;
      Modules.Recipes();
      break;
    case Tile::Meals:
      if (!Modules.Planner) return;
      Modules.Planner();
      break;
    case Tile::Grocery:
      if (!Modules.Grocery) return;
      Modules.Grocery();
      break;
    case Tile::Notepad:
      if (!Modules.Notepad) return;
      Program.ActiveModule = module::Notepad;
      Modules.Notepad(Program.ProgramPath, Program.CurrentDirectory, Program.ColorOn);
      break;
    case Tile::Disk:
      if (!Modules.Disk) return;
      Program.ActiveModule = module::Disk;
      Modules.Disk();
      break;
  }
  PaintTitleScreen();
  Program.ActiveModule = module::MainMenu;
}

// Enter answers no here, the reverse of the usual yes/no question.
void AskQuit() {
  // The question takes over the window of the help line, which is why a no has to call
  // ShowMenuHelp to bring the help back. A yes leaves it, since the loop is about to end.
  con::Window(11, 18, 70, 20);
  con::TextBackground(color::Black);
  con::GotoXY(1, 2);
  con::ClrEol();
  con::TextColor(Colors.MainText);
  con::GotoXY(12, 2);
  Beep();
  con::Write(" Are you sure you want to quit? Y/");
  con::TextColor(color::White + color::Blink);
  con::Write("N");
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == PlainKey(key::Enter) || k == PlainKey('N') || k == PlainKey('n')) {
      ShowMenuHelp();
      break;
    }
    if (k == PlainKey(key::Esc) || k == PlainKey('Y') || k == PlainKey('y')) {
      MainMenu.quit = true;
      break;
    }
    // Any other key beeps and the question stays open.
    Beep();
  }
  FlushKeys();
}

}  // namespace

void DrawTile(Tile tile, bool highlighted) {
  const TileLayout& t = Tiles[static_cast<int>(tile)];
  con::TextColor(highlighted ? Colors.SelectText : Colors.MainText);
  con::TextBackground(highlighted ? Colors.TileSelectBg : color::Black);
  ClearArea(t.winLeft, TileWinTop, t.winRight, TileWinBottom);
  // Positions count from the tile's window, so the two lines land on screen rows 12 and 13. For
  // Grocery, columns 10 to 18, the seven letters fill 11 to 17 with a blank on each side.
  con::GotoXY(2, 2);
  con::Write(t.line1);
  con::GotoXY(2, 3);
  con::Write(t.line2);
}

void ShowMenuHelp() {
  con::Window(11, 18, 70, 20);
  con::TextBackground(color::Black);
  con::ClrScr();
  KeyHintRow(3, 2,
             {"\"-\x1a\"", " & ", "\"\x1b-\"", " to select, ", "\"Enter\"", " to accept, ", "\"Esc\"", " to quit."});
  SetCursorVisible(false);
}

void PaintTitleScreen() {
  PaintFrameAndBorder();
  PaintTitlePlate();
  con::TextBackground(color::LightGrey);
  // The grey frames go first; DrawTile then clears the inside of each, leaving a one-cell border.
  // Painted afterwards, they would cover the tiles.
  for (const TileLayout& t : Tiles) ClearArea(t.frameLeft, TileFrameTop, t.frameRight, TileFrameBottom);
  for (int i = 0; i < 5; ++i) DrawTile(static_cast<Tile>(i), static_cast<Tile>(i) == MainMenu.selected);
  if (!Program.ColorOn) con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  // A grey box one row and two columns larger on each side than the help window drawn into it
  // next.
  ClearArea(9, 17, 72, 21);
  ShowMenuHelp();
}

void MainMenuLoop() {
  // The flag is tested but not cleared here, so a second run needs MainMenu reset first, as
  // RunCalvorna does. Other keys, and clicks outside the tiles, are ignored.
  while (!MainMenu.quit) {
    const InputEvent e = ReadInput();
    const KeyCode k = e.key;
    if (IsClick(e)) {
      // A click on a tile is the arrows to it and Enter.
      if (auto tile = TileAt(e.mouse.col, e.mouse.row)) {
        Select(*tile);
        OpenSelectedModule();
      }
    } else if (k == ExtKey(key::Left)) {
      Select(Neighbour(MainMenu.selected, -1));
    } else if (k == ExtKey(key::Right)) {
      Select(Neighbour(MainMenu.selected, +1));
    } else if (k == PlainKey(key::Enter)) {
      OpenSelectedModule();
    } else if (k == PlainKey(key::Esc)) {
      AskQuit();
    }
  }
}
