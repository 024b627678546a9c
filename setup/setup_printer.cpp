/*
 * Lets the cook pick one of two printer ports and returns the choice to be stored. Menu items
 * count from 1 and ports from 0, so item 2 is port 1. A picked port is initialised and its status
 * read; if it is absent the cook chooses again or gives up. Esc and giving up both return 0, which
 * is PRN/LPT1.
 */
#include "setup/setup_printer.h"

#include "platform/console.h"
#include "platform/printer.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"
#include "setup/setup_screens.h"
#include "setup/setup_state.h"

namespace {

const OptionTable Printers = {"   PRN/LPT1 ", "     LPT2"};

// The status the printer service gives for a port with no adapter behind it.
constexpr uint8_t PortNotPresent = 2;

void DrawPrinterBoxes(int selection) {
  DialogBox(15, 15, 65, 21, "            DEFAULT PRINTER SETTING ");
  WriteOnFrameRow(17, 63, 20, "             Press \"Esc\" to abort....");
  con::Window(18, 17, 62, 19);
  con::TextBackground(color::Black);
  con::GotoXY(3, 2);
  con::TextColor(Colors.HintText);
  con::Write("Use ");
  con::TextColor(Colors.MainText);
  con::Write("\"PRN\" ");
  con::TextColor(Colors.HintText);
  con::Write("if you only have one printer...");
  // The menu box is drawn last so that the window left open is the one the option bar needs.
  DialogBox(13, 7, 32, 12, " SELECT PRINTER");
  WriteOnFrameRow(15, 30, 11, "    \"Esc\" aborts");
  con::Window(16, 9, 29, 10);
  OptionBar(Printers, selection, 2);
}

bool PortPresent(int port) {
  Beep();
  prn::Init(port);
  spk::Delay(1000);
  // Only this one status refuses a port; a different one, even if it reports trouble, lets it
  // through.
  return prn::Status(port) != PortNotPresent;
}

// True when the cook wants to choose again.
bool AskInvalidPrinter() {
  con::WriteChar(7);
  DialogBox(15, 15, 65, 21, "          INVALID PRINTER SELECTION");
  con::TextColor(Colors.AlertText);
  FlushKeys();
  con::GotoXY(2, 2);
  con::Write(" Invalid printer selection - REENTER? Y/N ");
  const char answer = AskYesNo();
  return answer == 'Y' || answer == 'y';
}

}  // namespace

uint8_t SelectPrinter() {
  int selection = Installer.Config.PrinterChoice == 1 ? 2 : 1;
  Beep();
  DrawPrinterBoxes(selection);
  FlushKeys();
  for (;;) {
    switch (OptionBarInput(Printers, selection, 2, ReadInput())) {
      case BarKey::Escaped:
        return 0;
      case BarKey::Chosen:
        if (PortPresent(selection - 1)) return static_cast<uint8_t>(selection - 1);
        if (!AskInvalidPrinter()) return 0;
        // The refusal dialog covered part of the screen, so everything is drawn again with the
        // selection kept.
        SetupOptionsScreen();
        DrawSetupOptionsBar();
        DrawPrinterBoxes(selection);
        break;
      default:
        break;
    }
  }
}
