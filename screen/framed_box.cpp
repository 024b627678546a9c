/*
 * Paints framed panels by clearing rectangles in different background colours, and supplies the
 * beep, cursor and key helpers that dialogs use. ClearArea moves the active window as it clears,
 * so the last call made decides where later text lands.
 */
#include "screen/framed_box.h"

#include "common/program_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/key_input.h"

void ClearArea(int left, int top, int right, int bottom) {
  con::Window(left, top, right, bottom);
  con::ClrScr();
}

// Paints from the outside in: a rim two columns wide and one row high, a frame one cell thick,
// then the interior. For a box 5, 5, 76, 15 the left rim is columns 5 and 6, the frame column 7,
// and the interior columns 8 to 73, rows 7 to 13. The interior must be cleared last, as that makes
// it the active window.
void FramedBox(uint8_t outerBg, uint8_t frameBg, uint8_t interiorBg, uint8_t titleColor, uint8_t left,
               uint8_t top, uint8_t right, uint8_t bottom, std::string_view title) {
  const int L = left, T = top, R = right, B = bottom;
  // In monochrome the title is black whatever colour the caller passes.
  con::TextColor(Program.ColorOn ? titleColor : color::Black);
  con::TextBackground(outerBg);
  ClearArea(L, T, R, T);
  ClearArea(L, B, R, B);
  ClearArea(L, T, L + 1, B);
  ClearArea(R - 1, T, R, B);

  con::TextBackground(frameBg);
  ClearArea(L + 2, T + 1, R - 2, T + 1);
  // Written in a window taller than the title row: a title that fills the row
  // wraps instead of scrolling itself away; the clears below tidy any overflow.
  con::Window(L + 2, T + 1, R - 2, B - 1);
  con::Write(title);
  ClearArea(L + 2, B - 1, R - 2, B - 1);
  ClearArea(L + 2, T + 1, L + 2, B - 1);
  ClearArea(R - 2, T + 1, R - 2, B - 1);

  con::TextBackground(interiorBg);
  ClearArea(L + 3, T + 2, R - 3, B - 2);
}

void DialogBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, std::string_view title, uint8_t titleColor) {
  FramedBox(color::Black, color::LightGrey, color::Black, titleColor, left, top, right, bottom, title);
}

void Beep() {
  spk::Sound(1000);
  spk::Delay(25);
  spk::NoSound();
}

char AskYesNo() {
  for (;;) {
    const KeyCode k = ReadKeyCode();
    // The old keyboard gave an extended key as two codes, each refused.
    if (k.ch == 0) {
      Beep();
      Beep();
      continue;
    }
    const char c = static_cast<char>(k.ch);
    switch (c) {
      case key::Esc:
        return 'N';
      case key::Enter:
        return 'Y';
      case 'Y':
      case 'y':
      case 'N':
      case 'n':
        return c;
      default:
        Beep();
    }
  }
}

void SetCursorVisible(bool show) {
  if (show)
    con::SetCursorShape(7, 7);
  else
    con::SetCursorShape(0x27, 7);
}

void FlushKeys() {
  kbd::Flush();
}

void WaitAnyKey() {
  kbd::WaitForKey();
  FlushKeys();
}
