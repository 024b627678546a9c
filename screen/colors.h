// The colour scheme: twelve roles with a colour and a monochrome value.
#pragma once
#include <cstdint>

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
