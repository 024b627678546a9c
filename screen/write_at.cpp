/*
 * Writes text through the console, whose cursor and colours carry over from one call to the next.
 * The coloured WriteAt forms place the cursor and leave the rest to Put; no colour is restored
 * afterwards, so later plain text keeps the last one set.
 */
#include "screen/write_at.h"

#include "platform/console.h"
#include "screen/colors.h"

void WriteAt(int col, int row, std::string_view text) {
  con::GotoXY(col, row);
  con::Write(text);
}

void WriteAt(int col, int row, uint8_t color, std::string_view text) {
  con::GotoXY(col, row);
  Put(color, text);
}

void WriteAt(int col, int row, uint8_t color, uint8_t background, std::string_view text) {
  con::GotoXY(col, row);
  Put(color, background, text);
}

void Put(uint8_t color, std::string_view text) {
  con::TextColor(color);
  con::Write(text);
}

void Put(uint8_t color, uint8_t background, std::string_view text) {
  con::TextColor(color);
  con::TextBackground(background);
  con::Write(text);
}

void WholeScreen() { con::Window(1, 1, ScreenCols, ScreenRows); }

void ClearWholeScreen() {
  // Window and colours come first because the clear depends on both.
  WholeScreen();
  con::TextColor(color::White);
  con::TextBackground(color::Black);
  con::ClrScr();
}
