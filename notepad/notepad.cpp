/*
 * Runs one visit to the notepad: it sets up fresh state, checks the drive, loads the named file or
 * falls back to NONAME.TXT, and stays in the key loop until the quit flag is set. The text lives
 * in the global Notepad and its name in Program.NotepadFileName, so the state must be set up
 * before anything is drawn or loaded. At the end the lines are released and the file list hook is
 * taken back.
 */
#include "notepad/notepad.h"

#include <cstdint>

#include "common/program_state.h"
#include "disk/file_list.h"
#include "notepad/notepad_editor.h"
#include "notepad/notepad_files.h"
#include "notepad/notepad_options.h"
#include "notepad/notepad_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/message_box.h"
#include "screen/write_at.h"

namespace {

// No way past it until the drive answers; one key per try. Returns the
// answer that ended the wait, so the space check judges that one.
int64_t WaitForReadyDrive() {
  ShowMessageBox({.left = 15, .top = 5, .right = 66, .bottom = 13,
                  .title = "                 DISK NOT READY",
                  .titleColor = color::Red,
                  .message = "        ERROR, disk drive not ready...",
                  .messageColor = NotepadColors.NoteAlert,
                  .messageCol = 1,
                  .prompt = "      Insert disk and strike any  key... ",
                  .promptCol = 1,
                  .tone = Tone::None});
  int64_t freeBytes;
  do {
    // The box was shown without a sound or a wait, so each try beeps and waits here; flushing
    // afterwards keeps a burst of keys from counting as several tries.
    con::WriteChar(7);
    ReadAnyKey();
    FlushKeys();
    freeBytes = NotepadFreeBytes();
  } while (freeBytes == -1);
  return freeBytes;
}

void LowSpaceWarning(int64_t freeBytes) {
  MessageBoxAndWait({.left = 15, .top = 5, .right = 66, .bottom = 13,
                     .title = "                DISK SPACE WARNING",
                     .titleColor = color::Red,
                     .message = "  WARNING!!! Only " + std::to_string(freeBytes / 1024) + "K diskspace available...",
                     .messageColor = NotepadColors.NoteAlert,
                     .messageCol = 1,
                     .prompt = "         Strike any key to continue...",
                     .promptCol = 1,
                     .tone = Tone::Bell,
                     .flushKeys = false});
}

// True when a box was shown over the screen.
bool CheckDrive() {
  SetCursorVisible(false);
  int64_t freeBytes = NotepadFreeBytes();
  bool boxed = false;
  if (freeBytes == -1) {
    freeBytes = WaitForReadyDrive();
    boxed = true;
  }
  // This also judges the figure that came back from the wait. With 29999 bytes free the box says
  // 29K, since the division drops the rest.
  if (freeBytes < 30000) {
    LowSpaceWarning(freeBytes);
    boxed = true;
  }
  return boxed;
}

void StartState(const std::string& programPath, const std::string& currentDirectory, bool colorOn) {
  SetNotepadColors(colorOn);
  Notepad = NotepadState{};
  Notepad.ProgramPath = programPath;
  Notepad.CurrentDirectory = currentDirectory;
  // The buffer holds MaxLines strings from the start; loading copies into it and does not make it
  // longer.
  Notepad.Text.Lines.assign(NotepadParams().MaxLines, std::string());
  Notepad.Text.InsertMode = true;
  Notepad.Quit = false;
  Notepad.Modified = false;
}

}  // namespace

void RunNotepad(const std::string& programPath, const std::string& currentDirectory, bool colorOn) {
  Program.ActiveModule = module::Notepad;
  StartState(programPath, currentDirectory, colorOn);
  FileListHook.DrawNotepadOptionsPanel = DrawNotepadOptionsPanel;

  DrawNotepadHeader();
  SaveView();
  ClearTextWindow();
  if (CheckDrive()) {
    DrawNotepadHeader();
    ClearTextWindow();
  }
  // The directory must end in a separator, since the name is simply appended. The next check sees
  // the replaced name, so an existing NONAME.TXT is loaded.
  if (!dos::TextFileExists(Program.NotepadFileName)) Program.NotepadFileName = currentDirectory + "NONAME.TXT";
  // A file that is no text keeps no hold on the name, so nothing saves over it.
  if (dos::TextFileExists(Program.NotepadFileName) && LoadTextFile(Program.NotepadFileName) == TextLoad::NotText)
    Program.NotepadFileName = currentDirectory + "NONAME.TXT";

  EnterTextWindow();
  NotepadKeyLoop();

  ClearWholeScreen();
  Notepad.Text.Lines.clear();
  Notepad.Text.Lines.shrink_to_fit();
  FileListHook.DrawNotepadOptionsPanel = nullptr;
}
