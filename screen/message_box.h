// The message box of every module: a framed box with its title, one message
// line and the any-key line under it, and a tone. Texts are passed whole, as
// each box pads them with its own blanks.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/colors.h"

enum class Tone { Beep, Bell, None };  // Bell: the console's own, byte 7

struct MessageBoxSpec {
  int left, top, right, bottom;
  std::string_view title;
  uint8_t titleColor = color::Black;
  uint8_t rimColor = color::Black;
  std::string message;  // at row 2 of the interior
  uint8_t messageColor = color::White;
  int messageCol = 2;
  std::string_view prompt;  // at row 4, in white; "Press any key when ready..."
  int promptCol = 2;
  bool clearLineEnds = false;  // each line cleared to the window's right edge
  Tone tone = Tone::Beep;
  bool flushKeys = true;  // false: a key typed ahead answers the box
};

// Flushes the keyboard (unless told not to), draws the box and its lines and sounds the tone; the
// interior stays the window. The wait is the caller's.
void ShowMessageBox(const MessageBoxSpec& box);
// ShowMessageBox, then one key (the buffer flushed after it).
void MessageBoxAndWait(const MessageBoxSpec& box);
