/*
 * Asks where the program and its data will live and stores the answer in Installer.Config as two
 * drive letters and an install directory. The floppy layouts set the letters at once and clear the
 * directory; the hard disk asks for a letter in rounds until a drive passes or the cook gives up,
 * and the path dialog follows when the program drive is then a hard disk. Testing a letter changes
 * the current directory, so the start directory is restored when the rounds end.
 */
#include "setup/setup_drive.h"

#include <cctype>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"
#include "setup/setup_install.h"
#include "setup/setup_path.h"
#include "setup/setup_screens.h"
#include "setup/setup_state.h"

namespace {

const OptionTable DriveLayouts = {"    HARD DISK    ", "  DUAL FLOPPIES  ", " SINGLE FLOPPY A:", " SINGLE FLOPPY B:"};

void DrawDriveBox(int selection) {
  DialogBox(10, 6, 33, 13, "    SELECT DRIVE");
  WriteOnFrameRow(12, 31, 12, "    \"Esc\" aborts");
  con::Window(13, 8, 30, 11);
  OptionBar(DriveLayouts, selection, 4);
}

void SetDrives(char program, char data) {
  Installer.Config.ProgramDrive = program;
  Installer.Config.DataDrive = data;
}

// Floppy layouts and an abandoned hard disk have no install directory.
void SetFloppyDrives(char program, char data) {
  SetDrives(program, data);
  Installer.Config.InstallDir.clear();
}

void Abandon() { SetFloppyDrives(StartDriveLetter(), StartDriveLetter()); }

// Installer.FreeBytes, when set, answers in place of dos::DiskFree. Either gets an upper-case
// letter, or 0 for a letter outside C to Z: 'C' is number 3, and 'A' + 3 - 1 is 'C' again.
int64_t FreeBytesOf(char letter) {
  const int number = DriveNumber(letter);
  const char drive = number == 0 ? 0 : static_cast<char>('A' + number - 1);
  return Installer.FreeBytes ? Installer.FreeBytes(drive) : dos::DiskFree(drive);
}

// Shows a REENTER question in the dialog's window; true for yes.
bool AskReenter(const std::string& question, bool bellFirst) {
  if (bellFirst) con::WriteChar(7);
  con::ClrScr();
  con::TextColor(Colors.AlertText);
  if (!bellFirst) con::WriteChar(7);
  FlushKeys();
  con::GotoXY(2, 2);
  con::Write(question);
  const char answer = AskYesNo();
  return answer == 'Y' || answer == 'y';
}

void DrawHardDriveBox() {
  DialogBox(10, 15, 71, 21, "                SELECT DRIVE FOR INSTALLATION");
  WriteOnFrameRow(12, 69, 20, "     Requires 1.5 MEG of free disk for installation...");
  con::Window(13, 17, 68, 19);
  con::TextBackground(color::Black);
}

// One round of the letter question: 1 the drive is taken, 0 ask again,
// -1 abandon.
int AskDriveLetter() {
  con::TextColor(color::White);
  con::ClrScr();
  con::GotoXY(1, 2);
  FlushKeys();
  con::Write("   Enter drive letter for HARD DRIVE installation...");
  Beep();
  kbd::WaitForKey();
  const KeyCode k = ReadKeyCode();
  if (k == PlainKey(key::Esc)) return -1;
  const char c = static_cast<char>(std::toupper(k.ch));
  // Lower case was raised above, so 'c' passes as 'C'; extended keys (ch 0), A and B get a beep
  // and the question comes again.
  if (k.ch == 0 || c < 'C' || c > 'Z') {
    Beep();
    return 0;
  }
  // A drive whose current directory has gone is still a drive: its root serves.
  const std::string drive(1, c);
  const bool selected = dos::ChangeDir(drive + ":") == doserr::None ||
                        (dos::DriveReady(c) && dos::ChangeDir(drive + ":\\") == doserr::None);
  spk::Delay(1000);
  // A yes maps to 0 and so to another round, a no to -1, which ends in Abandon.
  if (!selected) return AskReenter("     Invalid drive specification, REENTER? Y/N", false) ? 0 : -1;
  if (FreeBytesOf(c) >= InstallSpaceNeeded()) {
    SetDrives(c, c);  // the directory chosen before is proposed again
    return 1;
  }
  return AskReenter(std::string("Drive ") + c + " does not have enough free space, REENTER?  Y/N", true) ? 0 : -1;
}

}  // namespace

int DriveNumber(char letter) { return letter >= 'C' && letter <= 'Z' ? letter - 'A' + 1 : 0; }

void SelectHardDrive() {
  DrawHardDriveBox();
  int outcome = 0;
  while (outcome == 0) outcome = AskDriveLetter();
  if (outcome < 0) Abandon();
  // The letter test may have left another drive or directory current, whatever the outcome. A
  // failure to return sets the error flag, and CopyAllFiles then copies nothing.
  const int error = dos::ChangeDir(Installer.StartDir);
  if (error != doserr::None) NoteFailure("Cannot return to " + Installer.StartDir, error);
}

void SelectDriveLayout() {
  int selection = 1;
  Beep();
  DrawDriveBox(selection);
  FlushKeys();
  for (;;) {
    switch (OptionBarInput(DriveLayouts, selection, 4, ReadInput())) {
      case BarKey::Escaped:
        return;
      case BarKey::Chosen:
        if (selection == 1) {
          SelectHardDrive();
          SetupOptionsScreen();
          DrawSetupOptionsBar();
          if (DriveNumber(Installer.Config.ProgramDrive) != 0) {  // not abandoned to a floppy start drive
            EnterInstallDir();
            return;
          }
          DrawDriveBox(selection);
        } else {
          const char start = StartDriveLetter();
          // Indexed by selection - 2: item 2 gives A and B, item 3 the start drive for both, item
          // 4 B for both.
          const char program[] = {'A', start, 'B'}, data[] = {'B', start, 'B'};
          SetFloppyDrives(program[selection - 2], data[selection - 2]);
          return;
        }
        break;
      default:
        break;
    }
  }
}
