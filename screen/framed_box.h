// The framed, titled panel every dialog is built from, and the keyboard and
// cursor helpers of the dialog convention.
#pragma once
#include <cstdint>
#include <string_view>

#include "screen/colors.h"

// Draws the box and leaves its interior (L+3..R-3, T+2..B-2) as the active
// window, cleared in interiorBg, cursor at its top-left cell.
void FramedBox(uint8_t outerBg, uint8_t frameBg, uint8_t interiorBg, uint8_t titleColor, uint8_t left,
               uint8_t top, uint8_t right, uint8_t bottom, std::string_view title);

// The dialog every module draws: a FramedBox with a black rim and a black
// interior in the grey frame, its title black unless titleColor says otherwise.
void DialogBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, std::string_view title,
               uint8_t titleColor = color::Black);

void Beep();  // 1000 Hz for 25 ms
// Waits for Enter, Esc, Y, y, N or n; Esc gives 'N', Enter 'Y'; other keys Beep.
char AskYesNo();
void SetCursorVisible(bool show);
void FlushKeys();
void WaitAnyKey();  // waits for a key, then flushes the buffer

// Fills a screen rectangle with blanks in the current colours; leaves that
// rectangle as the active window.
void ClearArea(int left, int top, int right, int bottom);
