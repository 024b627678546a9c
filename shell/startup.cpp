#include "shell/startup.h"

#include <vector>

#include "book/book_journal.h"
#include "book/book_lock.h"
#include "common/program_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/book_in_use.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/message_box.h"
#include "screen/record_file_exists.h"
#include "screen/write_at.h"
#include "shell/logo.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "shell/shell.h"

std::optional<ConfigRecord> LoadConfiguration() {
  const std::string name = "CALVORNA.CFG";
  if (!RecordFileExists(name, ConfigRecordSize)) return std::nullopt;
  dos::RecordFile f;
  if (dos::OpenExisting(f, name, ConfigRecordSize, false) != doserr::None) return std::nullopt;
  std::vector<uint8_t> bytes(ConfigRecordSize);
  int read = dos::ReadRecord(f, bytes.data());
  dos::Close(f);
  if (read != doserr::None) return std::nullopt;
  return DecodeConfigRecord(bytes.data());
}

void ApplyConfiguration(const ConfigRecord& config) {
  Program.ActiveDrive = config.ProgramDrive;
  Program.ProgramPath = std::string(1, config.ProgramDrive) + ":\\";
  Program.DataPath = std::string(1, config.DataDrive) + ":\\";
  bool changeFailed = false;
  bool floppy = config.ProgramDrive == 'A' || config.ProgramDrive == 'B';
  if (!config.InstallDir.empty() && !floppy) {
    // The install directory is relative to the program drive's root, so it is
    // only tried once that root is current; a failure only decides the current
    // directory below.
    changeFailed = dos::ChangeDir(Program.ProgramPath) != doserr::None ||
                   dos::ChangeDir(config.InstallDir) != doserr::None;
    Program.ProgramPath += config.InstallDir + "\\";
    Program.DataPath += config.InstallDir + "\\";
  }
  Program.FileMask.clear();
  Program.CurrentDirectory = dos::CurrentDir();
  if (changeFailed)
    Program.CurrentDirectory = Program.ProgramPath;
  else if (Program.CurrentDirectory.empty() || Program.CurrentDirectory.back() != '\\')
    Program.CurrentDirectory += "\\";
  Program.NotepadFileName = Program.CurrentDirectory + "NONAME.TXT";
  // Print where the cook chose in setup: 0 PRN/LPT1, 1 LPT2; anything else is LPT1.
  Program.PrinterPort = config.PrinterChoice == 1 ? 1 : 0;
}

// Files that a killed run left half written in the directories we write to.
// A save of the book it had committed is finished first, one it had only
// begun undone, so what is read next is a whole book.
void SweepStaleTempFiles() {
  bookjournal::Recover(Program.ProgramPath, {Program.DataPath});
  for (const std::string& dir : {Program.ProgramPath, Program.DataPath, Program.CurrentDirectory})
    dos::RemoveStaleTempFiles(dir);
}

void ShowMissingConfiguration() {
  ClearWholeScreen();
  ShowMessageBox({.left = 5, .top = 5, .right = 76, .bottom = 13,
                  .title = "                    ERROR LOADING CALVORNA KITCHEN",
                  .message = "  ERROR locating \"CALVORNA.CFG\", check disk or run CVNSETUP...",
                  .prompt = "                   Press any key when ready...",
                  .tone = Tone::Bell});
  con::WriteLn();
  kbd::WaitForKey();  // the key stays in the buffer
}

void Shutdown() {
  WholeScreen();
  SetCursorVisible(true);
  con::TextColor(color::White);
  con::TextBackground(color::Black);
  con::ClrScr();
  con::Present();
}

int RunCalvorna() {
  WholeScreen();
  Program.ActiveModule = module::MainMenu;
  Program.PrinterPort = 0;
  Program.Failure.clear();
  MainMenu = MainMenuState{};
  RegisterBuiltModules();
  auto config = LoadConfiguration();
  booklock::Outcome lock;
  if (config) {
    // The book is where RECIPE.INX lies; the start directory is locked too,
    // for an earlier version that locked only that.
    const std::string startDir = dos::CurrentDir();
    ApplyConfiguration(*config);
    lock = booklock::Take(Program.ProgramPath, startDir);
  }
  int status = 0;
  if (!lock.Taken()) {
    status = 1;  // so a script can tell it did not run
    ShowBookRefused(lock);
  } else if (config) {
    SweepStaleTempFiles();
    ShowLogo();
    PaintTitleScreen();
    MainMenuLoop();
  } else {
    status = 1;
    Program.Failure = "no CALVORNA.CFG in " + dos::HostPathOf(dos::CurrentDir()) +
                      "; run cvnsetup first, or start where the installation is (--dir)";
    ShowMissingConfiguration();
  }
  Shutdown();
  booklock::Release();
  return status;
}
