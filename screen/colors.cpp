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
  Colors.AlertRim = c ? 0 : 7;
  Colors.SelectBg = c ? 9 : 7;
  Colors.SelectText = c ? 15 : 0;
  Colors.AlertText = c ? 12 : 15;
  Colors.HintText = c ? 9 : 15;
  Colors.PromptText = c ? 2 : 15;
  Colors.DataText = c ? 11 : 15;
  Colors.AlertTitle = c ? 4 : 0;
  Colors.TileSelectBg = c ? 6 : 7;
  Colors.TitlePlateBg = c ? 11 : 7;
  Colors.ScreenBg = c ? 9 : 0;
  Colors.MainText = c ? 14 : 15;
}
