/*
 * Edits the install directory's name directly in Installer.Config.InstallDir, redrawing the line
 * after each change. Enter cuts the name to DOS lengths and tries it on the disk; if that fails
 * the cook may edit it again or give up. Esc and giving up both put CALVORNA in its place, so the
 * dialog ends with a name that is not empty.
 */
#include "setup/setup_path.h"

#include <algorithm>
#include <cctype>

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "setup/setup_screens.h"
#include "setup/setup_state.h"

namespace {

// The prompt takes 28 columns and the length is tested before a character is added, so a name
// grows to 26 characters and the line to 54 of the window's 58 columns.
constexpr size_t LongestPromptAndDir = 53;

std::string Prompt() { return std::string("    ENTER INSTALL PATH - ") + Installer.Config.ProgramDrive + ":\\"; }

std::string Destination() { return std::string(1, Installer.Config.ProgramDrive) + ":\\" + Installer.Config.InstallDir; }

void RedrawPathLine() {
  con::ClrScr();
  con::GotoXY(1, 2);
  con::TextColor(Colors.HintText);
  con::Write(Prompt());
  con::TextColor(Colors.MainText);
  con::Write(Installer.Config.InstallDir);
  con::ClrEol();
}

void DrawPathBox() {
  DialogBox(9, 15, 72, 21, "                SELECT PATH FOR INSTALLATION");
  WriteOnFrameRow(11, 70, 20, "                               Press \"Esc\" to abort... ");
  con::Window(12, 17, 69, 19);
  con::TextBackground(color::Black);
  SetCursorVisible(true);
  Beep();
  RedrawPathLine();
}

// Proves the directory can be made by making it and taking it away again.
bool CanCreate() {
  // The trial directory has to go again: Install makes it itself and takes an error from MakeDir
  // as a failure.
  const std::string dir = Destination();
  if (dos::MakeDir(dir) != doserr::None) return false;
  dos::RemoveDir(dir);
  return true;
}

// True when the cook wants to edit the name again.
bool AskCannotCreate() {
  con::ClrScr();
  con::TextColor(Colors.AlertText);
  SetCursorVisible(false);
  const int column = std::max(1, (28 - static_cast<int>(Installer.Config.InstallDir.size())) / 2);
  con::GotoXY(column, 2);
  con::Write(" Cannot create " + Destination() + " REENTER? Y/N");
  con::WriteChar(7);
  FlushKeys();
  const char answer = AskYesNo();
  return answer == 'Y' || answer == 'y';
}

// Enter: true when the dialog ends.
bool AcceptPath() {
  // The name is cut first so that the one tried on the disk is the one stored.
  Installer.Config.InstallDir = NormaliseInstallDir(Installer.Config.InstallDir);
  RedrawPathLine();
  bool done = true;
  if (!CanCreate()) {
    done = !AskCannotCreate();
    if (done) {
      Installer.Config.InstallDir = "CALVORNA";
    } else {
      RedrawPathLine();
      SetCursorVisible(true);
    }
  }
  FlushKeys();
  return done;
}

void TypeCharacter(char c) {
  if (Prompt().size() + Installer.Config.InstallDir.size() <= LongestPromptAndDir)
    Installer.Config.InstallDir += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  else
    Beep();
  RedrawPathLine();
}

void RubOut() {
  // pop_back on an empty string is undefined, so there is a beep instead.
  if (Installer.Config.InstallDir.empty())
    Beep();
  else
    Installer.Config.InstallDir.pop_back();
  RedrawPathLine();
}

}  // namespace

std::string NormaliseInstallDir(std::string dir) {
  for (;;) {
    const std::string before = dir;
    const size_t sep = dir.find_last_of(".\\");
    const size_t a = sep == std::string::npos ? 0 : sep + 1;  // 1-based, 0 for none
    if (dir.size() > a + 8) dir.resize(a + 8);
    if (a > 0 && dir[a - 1] == '.' && dir.size() > a + 3) dir.resize(a + 3);
    if (a > 0 && dir.size() == a) dir.pop_back();
    if (dir == before) break;
  }
  return dir.empty() ? "CALVORNA" : dir;
}

void EnterInstallDir() {
  if (Installer.Config.InstallDir.empty()) Installer.Config.InstallDir = "CALVORNA";
  DrawPathBox();
  for (bool done = false; !done;) {
    const KeyCode k = ReadKeyCode();
    if (k.ch == 0) continue;  // extended keys do nothing here
    if (k.ch == key::Esc) {
      Installer.Config.InstallDir = "CALVORNA";
      done = true;
    } else if (k.ch == key::Enter) {
      done = AcceptPath();
    } else if (k.ch == key::Backspace) {
      RubOut();
    } else if (k.ch >= 32 && k.ch <= 126) {
      TypeCharacter(static_cast<char>(k.ch));
    }
  }
  SetCursorVisible(false);
}
