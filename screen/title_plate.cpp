#include "screen/title_plate.h"

#include "common/program_state.h"
#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"

void WriteTitlePieces(const std::array<int, 9>& colours) {
  static constexpr const char* pieces[] = {"Th", "e C", "al", "vo", "rn", "a K", "it", "ch", "en "};
  for (int i = 0; i < 9; ++i) {
    con::TextColor(colours[i]);
    con::Write(pieces[i]);
  }
}

void WriteColouredTitle(int fourthColor) { WriteTitlePieces({12, 14, 7, fourthColor, 15, 13, 10, 11, 12}); }

void WriteTitle() {
  if (Program.ColorOn) {
    WriteColouredTitle(Colors.HintText);
  } else {
    con::TextColor(Colors.MainText);
    con::Write("The Calvorna Kitchen");
  }
}

void DrawTitlePlate(int top) {
  con::TextColor(0);
  con::TextBackground(Colors.TitlePlateBg);
  ClearArea(26, top, 55, top + 4);
  con::TextBackground(0);
  ClearArea(28, top + 1, 53, top + 3);
  con::GotoXY(4, 2);
  WriteTitle();
}
