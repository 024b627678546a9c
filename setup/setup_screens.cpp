/*
 * Draws the installer's fixed screens: the outer frame, the options screen inside it and the
 * closing messages. SetupHeader draws the frame, and SetupOptionsScreen then clears and refills
 * its inside, so calling it again also wipes a finished dialog. Positions given to GotoXY count
 * from the current window, which the drawing calls change and leave changed, so what is written
 * next depends on the last one set.
 */
#include "setup/setup_screens.h"

#include <string_view>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/option_bar.h"
#include "screen/title_plate.h"
#include "screen/write_at.h"
#include "setup/setup_state.h"

namespace {

constexpr std::string_view CreditText = "  Calvorna Kitchen setup - program, recipes and help  1.0";
// Columns 8 to 73 of the frame row hold 66 characters, so 57 fit without wrapping.
static_assert(CreditText.size() == 57);

void WriteTitlePlateText() {
  WriteTitlePieces({Colors.AlertText, Colors.MainText, color::LightGrey, color::LightBlue, color::White,
                    color::LightMagenta, color::LightGreen, color::LightCyan, color::LightRed});
}

void FinalLine(int row, std::string_view text) {
  con::GotoXY(4, row);
  con::Write(text);
}

}  // namespace

// The order is that of the cases in ActOnMenuItem: 1 drive, 2 printer, 3 install, anything else
// abort.
const OptionTable SetupOptions = {"   SELECT  DRIVE   ", "   SELECT PRINTER  ", " SAVE SETUP/INSTALL",
                                  "       ABORT       "};

// Leaves its own window and colours in force, so a caller sets the window again before writing
// inside a box.
void WriteOnFrameRow(int left, int right, int row, std::string_view text) {
  // A window one row deeper, so that a text filling the row wraps onto the
  // (untouched) row below instead of scrolling itself away.
  con::Window(left, row, right, row + 1);
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  con::GotoXY(1, 1);
  con::Write(text);
}

void SetupHeader() {
  FramedBox(color::Black, color::LightGrey, Colors.ScreenBg, color::Black, 5, 2, 76, 24,
            "                  CALVORNA KITCHEN SETUP PROGRAM");
  WriteOnFrameRow(8, 73, 23, CreditText);
  con::TextBackground(Colors.ScreenBg);
  ClearArea(8, 4, 73, 22);
}

void SetupOptionsScreen() {
  SetCursorVisible(false);
  con::TextBackground(Colors.ScreenBg);
  ClearArea(8, 4, 73, 22);
  FramedBox(color::Blue, color::LightCyan, color::Black, color::Black, 25, 15, 56, 21, "");
  con::GotoXY(4, 2);
  WriteTitlePlateText();
  DialogBox(46, 5, 71, 12, "    SETUP OPTIONS");
  WriteOnFrameRow(48, 69, 11, "    \"Esc\" aborts");
  con::Window(49, 7, 68, 10);
  con::TextColor(Colors.MainText);
  con::TextBackground(color::Black);
}

void DrawSetupOptionsBar() {
  con::Window(49, 7, 68, 10);
  OptionBar(SetupOptions, Installer.MenuItem, SetupOptionCount);
}

void ShowFinalScreen() {
  WholeScreen();
  con::TextColor(color::White);
  con::TextBackground(color::Black);
  SetCursorVisible(true);
  con::ClrScr();
  for (const FinalMessage& m : FinalMessages()) {
    // The tone sounds just before the row 12 message is written; a list without that row stays
    // silent.
    if (m.row == 12) {
      if (Installer.ErrorFlag) con::WriteChar(7);
      else Beep();
    }
    FinalLine(m.row, m.text);
  }
  con::WriteLn();
  con::WriteLn();
  con::Present();
}
