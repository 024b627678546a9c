// The installer from start to end: the program disk, the first
// configuration file, the SETUP OPTIONS menu and the final screen.
#include <string>

#include "book/book_files.h"
#include "book/book_lock.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "screen/book_in_use.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"
#include "screen/write_at.h"
#include "setup/setup.h"
#include "setup/setup_config.h"
#include "setup/setup_drive.h"
#include "setup/setup_install.h"
#include "setup/setup_printer.h"
#include "setup/setup_screens.h"
#include "setup/setup_state.h"

namespace {

// The disk prompts look in ProgramPath and DataPath and name their drive
// letter; here both are the program disk.
void PointDiskPromptsAtStartDir() {
  std::string dir = Installer.StartDir;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  Program.ProgramPath = dir;
  Program.DataPath = dir;
}

void StartUp() {
  Program.ColorOn = IsColorMode();
  SetColorScheme();
  Installer.StartDir = dos::CurrentDir();
  Installer.Config = ConfigRecord{};
  Installer.Config.ProgramDrive = Installer.Config.DataDrive = StartDriveLetter();
  Installer.MenuItem = 1;
  Installer.ErrorFlag = Installer.AbortFlag = false;
  Installer.ErrorDetail.clear();
  ClearWholeScreen();
  SetCursorVisible(false);
  PointDiskPromptsAtStartDir();
  if (!RecordFileExists(IndexFilePath(), RecipeIndexRecordSize)) {
    WaitForProgramDisk();
    dos::ChangeDir(Installer.StartDir);
  }
}

// Acts on the chosen SETUP OPTIONS item; true when the menu loop ends.
bool ActOnMenuItem() {
  switch (Installer.MenuItem) {
    case 1:
      SelectDriveLayout();
      break;
    case 2:
      Installer.Config.PrinterChoice = SelectPrinter();
      break;
    case 3:
      Install();
      return true;
    default:
      Installer.AbortFlag = true;
      return true;
  }
  SetupOptionsScreen();
  DrawSetupOptionsBar();
  return false;
}

void SetupMenuLoop() {
  SetCursorVisible(false);
  Installer.MenuItem = 1;
  FlushKeys();
  Beep();
  SetupOptionsScreen();
  DrawSetupOptionsBar();
  for (;;) {
    switch (OptionBarInput(SetupOptions, Installer.MenuItem, SetupOptionCount, ReadInput())) {
      case BarKey::Escaped:
        Installer.AbortFlag = true;
        return;
      case BarKey::Chosen:
        if (ActOnMenuItem()) return;
        break;
      default:
        break;
    }
  }
}

}  // namespace

std::string SetupFinalReport() {
  std::string out;
  for (const FinalMessage& m : FinalMessages()) {
    size_t first = m.text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    out += m.text.substr(first, m.text.find_last_not_of(' ') - first + 1) + "\n";
  }
  return out;
}

int RunSetup() {
  StartUp();
  // A program that has this book open would lose its work to a new install.
  if (const booklock::Outcome lock = booklock::Take(Installer.StartDir, Installer.StartDir); !lock.Taken()) {
    ShowBookRefused(lock);
    // The report after the terminal is restored must not read as an install.
    Installer.ErrorFlag = true;
    Installer.ErrorDetail = lock.holder ? "The book is open in process " + std::to_string(static_cast<long>(lock.holder)) + "."
                                        : "Cannot lock the book: " + lock.error;
    return 1;
  }
  if (!ReadFirstConfiguration()) WriteConfigFile();
  if (!Installer.ErrorFlag) {
    con::ClrScr();
    SetupHeader();
    SetupMenuLoop();
  }
  ShowFinalScreen();
  if (Installer.ErrorFlag && !Installer.Config.InstallDir.empty()) dos::ChangeDir(Installer.StartDir);
  booklock::Release();
  return Installer.ErrorFlag ? 1 : 0;
}
