/*
 * Writes the program's title at the cursor, as nine coloured pieces or one plain string depending
 * on Program.ColorOn, and draws the plate behind it. The plate is a coloured area with a smaller
 * black one cleared inside it, and the title goes on last.
 */
#include "screen/title_plate.h"

#include "common/program_state.h"
#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"

void WriteTitlePieces(const std::array<int, 9>& colors) {
  static constexpr const char* pieces[] = {"Th", "e C", "al", "vo", "rn", "a K", "it", "ch", "en "};
  for (int i = 0; i < 9; ++i) {
    con::TextColor(colors[i]);
    con::Write(pieces[i]);
  }
}

void WriteColoredTitle(int fourthColor) {
  WriteTitlePieces({color::LightRed, color::Yellow, color::LightGrey, fourthColor, color::White, color::LightMagenta,
                    color::LightGreen, color::LightCyan, color::LightRed});
}

void WriteTitle() {
  if (Program.ColorOn) {
    WriteColoredTitle(Colors.HintText);
  } else {
    con::TextColor(Colors.MainText);
    con::Write("The Calvorna Kitchen");
  }
}

void DrawTitlePlate(int top) {
  con::TextColor(color::Black);
  con::TextBackground(Colors.TitlePlateBg);
  ClearArea(26, top, 55, top + 4);
  con::TextBackground(color::Black);
  ClearArea(28, top + 1, 53, top + 3);
  // Counted from the inner area, which starts at column 28 and row top + 1, so this is column 31
  // of row top + 2.
  con::GotoXY(4, 2);
  WriteTitle();
}
