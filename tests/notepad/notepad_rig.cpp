/*
 * Drives the notepad with queued keys and reads the result back from the screen cells. Keys are
 * queued on the host first, then RunPad starts the notepad, and WindowRow and BarItem look at what
 * it left. Restart replaces the host together with its queued keys and hooks, so a case sets up
 * its own after calling it.
 */
#include "notepad_rig.h"

#include "notepad/notepad.h"
#include "notepad/notepad_state.h"
#include "screen/colors.h"
#include "common/program_state.h"

namespace {
constexpr int GapMs = 5000;
}

NotepadRig::NotepadRig() {
  Program.ProgramPath = "C:\\";
  Program.CurrentDirectory = "C:\\";
  Program.NotepadFileName = "C:\\NONAME.TXT";
  Program.ActiveDrive = 'C';
  Program.ColorOn = true;
  SetColorScheme();
}

void NotepadRig::Restart() {
  host = HeadlessHost{};
  InstallHost(&host);
  ResetEveryModule();
}

void NotepadRig::Press(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
}

void NotepadRig::Type(const std::string& text) {
  for (char c : text) host.PressAfter(GapMs, PlainKey(static_cast<uint8_t>(c)));
}

void NotepadRig::Leave(char answer) {
  Press({F10, Esc});
  if (answer != 0) Press(PlainKey(static_cast<uint8_t>(answer)));
}

bool NotepadRig::RunPad() {
  return Run([] { RunNotepad(Program.ProgramPath, Program.CurrentDirectory, Program.ColorOn); });
}

std::string NumberedLines(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += (k > 1 ? "\r\n" : "") + ("LINE " + std::to_string(k));
  return text;
}

void NotepadRig::OpenLines(int n) {
  dir.Write("NOTES.TXT", NumberedLines(n));
  Program.NotepadFileName = "C:\\NOTES.TXT";
}

std::string NotepadRig::WindowRow(int r) const {
  std::string row = RowText(r + 1);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased and the result is empty.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

int NotepadRig::BarItem() const {
  // Items 1 to 6 are on screen rows 5 to 10, so item 5 is read at row 9. A black background never
  // counts as lit.
  for (int item = 1; item <= 6; ++item)
    if (Bg(58, 4 + item) == (Colors.SelectBg & 7) && Bg(58, 4 + item) != 0) return item;
  return 0;
}
