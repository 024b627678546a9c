#include "shell/startup.h"

#include "book/book_config.h"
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
#include "screen/write_at.h"
#include "shell/logo.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "shell/shell.h"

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
