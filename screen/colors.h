// The sixteen text-mode colours by name, and the colour scheme: twelve roles
// with a colour and a monochrome value. Screens name a colour or a role,
// never a number.
#pragma once
#include <cstdint>

namespace color {
constexpr uint8_t Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7;
constexpr uint8_t DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
                  Yellow = 14, White = 15;
constexpr uint8_t Blink = 128;  // added to a text colour
}  // namespace color

struct ColorScheme {
  uint8_t AlertRim = 0;
  uint8_t SelectBg = 0;
  uint8_t SelectText = 0;
  uint8_t AlertText = 0;
  uint8_t HintText = 0;
  uint8_t PromptText = 0;
  uint8_t DataText = 0;
  uint8_t AlertTitle = 0;
  uint8_t TileSelectBg = 0;
  uint8_t TitlePlateBg = 0;
  uint8_t ScreenBg = 0;
  uint8_t MainText = 0;
};

extern ColorScheme Colors;

// True when the video mode found at start is a colour text mode (1 or 3).
bool IsColorMode();
// Fills every role from Program.ColorOn.
void SetColorScheme();
