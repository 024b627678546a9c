/*
 * Fills the one colour scheme the screens share, for colour or monochrome. IsColorMode only
 * reports the video mode; the scheme follows Program.ColorOn. SetColorScheme must run before a
 * role is used, as each starts as 0, black, and again after ColorOn changes.
 */
#include "screen/colors.h"

#include "common/program_state.h"
#include "platform/host.h"

ColorScheme Colors;

bool IsColorMode() {
  int mode = CurrentHost().VideoMode();
  return mode == 1 || mode == 3;
}

void SetColorScheme() {
  bool c = Program.ColorOn;
  Colors.AlertRim = c ? color::Black : color::LightGrey;
  Colors.SelectBg = c ? color::LightBlue : color::LightGrey;
  Colors.SelectText = c ? color::White : color::Black;
  Colors.AlertText = c ? color::LightRed : color::White;
  Colors.HintText = c ? color::LightBlue : color::White;
  Colors.PromptText = c ? color::Green : color::White;
  Colors.DataText = c ? color::LightCyan : color::White;
  Colors.AlertTitle = c ? color::Red : color::Black;
  Colors.TileSelectBg = c ? color::Brown : color::LightGrey;
  Colors.TitlePlateBg = c ? color::LightCyan : color::LightGrey;
  Colors.ScreenBg = c ? color::LightBlue : color::Black;
  Colors.MainText = c ? color::Yellow : color::White;
}
