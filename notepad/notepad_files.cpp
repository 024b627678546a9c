/*
 * Moves the text between the buffer in Notepad.Text and the file on disk, and shows a box for what
 * goes wrong. Loading empties the buffer first, so a refused file leaves an empty text behind.
 * Saving asks, compares the free space and writes, with a one-letter status passed along to pick
 * the message and to decide whether the change flag is cleared. Both ways put the file's bytes to
 * IsNotepadText, so a file it rejects is neither shown nor overwritten.
 */
#include "notepad/notepad_files.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/program_state.h"
#include "notepad/notepad_options.h"
#include "notepad/notepad_state.h"
#include "notepad/notepad_text.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/message_box.h"
#include "screen/write_at.h"

namespace {

// With a span of 50, a 20-letter name starts at column 15; a name longer than the span starts at
// 1.
int Centred(int span, const std::string& name) { return std::max(1, (span - static_cast<int>(name.size())) / 2); }

// Waits for a key and takes every key that came with it.
void ReadKeysUntilNoneWaits() {
  ReadAnyKey();
  FlushKeys();
}

void EmptyText() {
  TextAreaState& s = Notepad.Text;
  s.Lines.assign(NotepadParams().MaxLines, std::string());
  s.LineCount = 1;
  s.CursorLine = 1;
  s.CursorColumn = 1;
  s.TopLine = 1;
}

// The box a file the notepad cannot take is refused in; MESSAGECOL centres
// the message as the original screens place it.
void LoadErrorBox(const std::string& message, int messageCol) {
  MessageBoxAndWait({.left = 4, .top = 14, .right = 77, .bottom = 22,
                     .title = "                         ERROR LOADING FILE",
                     .titleColor = color::Red,
                     .message = message,
                     .messageColor = NotepadColors.NoteAlert,
                     .messageCol = std::max(1, messageCol),
                     .prompt = "                     Press any key when ready...",
                     .promptCol = 1,
                     .tone = Tone::Bell});
}

void CannotOpenBox(const std::string& name) {
  // A 60-letter name gives -6 here, which LoadErrorBox raises to 1.
  LoadErrorBox("ERROR, cannot open " + name + "...", (50 - static_cast<int>(name.size())) / 2 - 1);
}

void NotTextBox(const std::string& name) {
  LoadErrorBox("Sorry, " + name + " is not a text file... ", (43 - static_cast<int>(name.size())) / 2 - 1);
}

void TooLargeBox() {
  // The name comes from Program and not from LoadTextFile's argument, so a caller must store it
  // there before loading.
  const std::string& name = Program.NotepadFileName;
  NewText();
  RestoreView();
  DrawNotepadOptionsPanel();
  ShowMessageBox({.left = 3, .top = 14, .right = 78, .bottom = 22,
                  .title = "                          ERROR LOADING FILE",
                  .titleColor = color::Red,
                  .message = "Sorry, " + name + " is too large... ",
                  .messageColor = NotepadColors.NoteAlert,
                  .messageCol = std::max(1, (52 - static_cast<int>(name.size())) / 2 - 1),
                  .prompt = "                      Press any key when ready...",
                  .promptCol = 1,
                  .tone = Tone::Bell});
  ReadKeysUntilNoneWaits();
}

const char* SaveMessage(char status) {
  switch (status) {
    case 'C': return "   ERROR, cannot open file to save work...";
    case 'D': return "   ERROR, disk not ready, work not saved...";
    case 'E': return "      Disk write ERROR, work not saved...";
    case 'T': return "   ERROR, not a text file, work not saved...";
    // Status 'I' lands here; 'S' and 'N' do not reach this function.
    default: return "  Insufficient disk space, work not saved...";
  }
}

void SaveFailedBox(char status) {
  // Takes the save dialog off the screen before the box goes up.
  RestoreView();
  DrawNotepadOptionsPanel();
  MessageBoxAndWait({.left = 15, .top = 14, .right = 66, .bottom = 22,
                     .title = "                SAVE TEXT FILE",
                     .message = SaveMessage(status),
                     .messageColor = NotepadColors.NoteAlert,
                     .messageCol = 1,
                     .prompt = "         Press any key when ready...",
                     .promptCol = 1,
                     .tone = Tone::Bell});
}

int64_t BytesNeeded() {
  const TextAreaState& s = Notepad.Text;
  // One byte per line and one more, plus the letters: three lines of 10, 0 and 5 letters need 4 +
  // 15 = 19.
  int64_t needed = s.LineCount + 1;
  for (int k = 1; k <= s.LineCount; ++k) needed += static_cast<int64_t>(s.Lines[k - 1].size());
  return needed;
}

}  // namespace

void NewText() {
  EmptyText();
  SaveView();
  Notepad.Modified = false;
}

TextLoad LoadTextFile(const std::string& name) {
  EmptyText();
  SaveView();
  std::string bytes;
  if (dos::ReadFileBytes(name, bytes) != doserr::None) {
    CannotOpenBox(name);
    return TextLoad::Failed;
  }
  if (!IsNotepadText(bytes)) {
    NotTextBox(name);
    return TextLoad::NotText;
  }
  DialogBox(7, 15, 74, 21, "                       LOADING TEXTFILE");
  WriteAt(Centred(50, name), 2, color::White, "  Loading " + name + "...");
  Beep();
  spk::Delay(1000);

  std::vector<std::string> lines;
  if (!ParseNotepadText(bytes, lines)) {
    TooLargeBox();
    return TextLoad::Failed;
  }
  spk::Delay(1000);
  TextAreaState& s = Notepad.Text;
  // Nothing here checks the size, so the copy relies on ParseNotepadText to refuse more lines than
  // the buffer's MaxLines.
  std::copy(lines.begin(), lines.end(), s.Lines.begin());
  s.LineCount = static_cast<int>(lines.size());
  SaveView();
  RestoreView();
  return TextLoad::Loaded;
}

char WriteText() {
  const TextAreaState& s = Notepad.Text;
  // Also when the file came to be there after it was opened.
  std::string there;
  // A file that cannot be read, such as one that does not exist yet, skips this test and is left
  // to the write.
  if (dos::ReadFileBytes(Program.NotepadFileName, there) == doserr::None && !IsNotepadText(there)) return 'T';
  const int err = dos::WriteFileBytes(Program.NotepadFileName, FormatNotepadText(s.Lines, s.LineCount));
  if (err == doserr::None) return 'S';
  return err == doserr::DiskWrite ? 'E' : 'C';
}

char SaveTextFile() {
  const std::string& name = Program.NotepadFileName;
  FlushKeys();
  DialogBox(10, 14, 71, 20, "                     SAVE TEXT FILE");
  Beep();
  const int x = Centred(46, name);
  WriteAt(x, 2, color::White, "Save " + name + " Y/N?");
  const char answer = AskYesNo();
  if (answer != 'Y' && answer != 'y') return 'N';

  const int64_t free = NotepadFreeBytes();
  char status;
  // A drive that is not ready reports -1, which is below any need, so it lands in the other branch
  // and is told apart there.
  if (BytesNeeded() <= free) {
    WriteAt(x, 2, color::White, "Saving " + name + "...");  // as long as the question it covers
    status = WriteText();
  } else {
    status = free == -1 ? 'D' : 'I';
  }
  // After a failure the change flag stays set, so a later command still offers to save.
  if (status == 'S') {
    Notepad.Modified = false;
    return status;
  }
  SaveFailedBox(status);
  return status;
}
