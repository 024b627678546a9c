#include "notepad/notepad_editor.h"

#include <algorithm>

#include "notepad/notepad_help.h"
#include "notepad/notepad_options.h"
#include "notepad/notepad_state.h"
#include "platform/keys.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"

namespace {

int LineLength(int k) { return static_cast<int>(Notepad.Text.Lines[k - 1].size()); }

void CtrlPgUp() {
  TextAreaState& s = Notepad.Text;
  if (s.CursorLine == 1 && s.CursorColumn == 1) {
    Beep();
    return;
  }
  s.CursorLine = 1;
  s.CursorColumn = 1;
  s.TopLine = 1;
}

void CtrlPgDn() {
  TextAreaState& s = Notepad.Text;
  const int rows = NotepadParams().EditRows;
  s.CursorLine = s.LineCount;
  s.CursorColumn = LineLength(s.LineCount) + 1;
  s.TopLine = s.LineCount <= rows ? 1 : s.LineCount - rows + 1;
}

// The cursor keeps its window row and takes the column one past the end of
// the line that was on the last cursor row.
void PgDn() {
  TextAreaState& s = Notepad.Text;
  const int rows = NotepadParams().EditRows;
  if (s.CursorLine + rows + 1 > s.LineCount) {
    CtrlPgDn();
    Beep();
    return;
  }
  const int bottom = std::min(s.TopLine + rows - 1, s.LineCount);
  s.CursorColumn = LineLength(bottom) + 1;
  s.TopLine += rows;
  s.CursorLine += rows;
}

void PgUp() {
  TextAreaState& s = Notepad.Text;
  const int rows = NotepadParams().EditRows;
  if (s.TopLine <= rows + 2) {
    CtrlPgUp();
    return;
  }
  s.TopLine -= rows;
  s.CursorLine -= rows;
  s.CursorColumn = std::min(s.CursorColumn, LineLength(s.CursorLine) + 1);
}

// Runs the help and the panel until one of them gives editing back.
void SwitchMode() {
  while (Notepad.Mode != notemode::Editing) {
    if (Notepad.Mode == notemode::Help)
      NotepadHelpViewer();
    else
      NotepadOptions();
  }
  EnterTextWindow();
  SetCursorVisible(true);
}

// The change flag follows what each key did, not only whether text changed:
// Enter and Ctrl-Y count even when refused, Del whenever it did not beep.
void NoteChange(KeyCode k, const TextAreaOutcome& out) {
  bool& modified = Notepad.Modified;
  if (k.ch == 0) {
    if (k.scan == key::Del && !out.Beeped) modified = true;
  } else if (k.ch == key::Backspace) {
    modified = modified || out.TextChanged;
  } else if (k.ch == key::Enter || k.ch == key::Ctrl('Y')) {
    modified = true;
  } else if (k.ch != key::Tab) {
    modified = modified || !out.Full;
  }
}

void HandleKey(KeyCode k) {
  if (k.ch == key::Esc || k == ExtKey(key::F10)) {
    Notepad.Mode = notemode::Options;
    SwitchMode();
    return;
  }
  if (k == ExtKey(key::F1)) {
    Notepad.Mode = notemode::Help;
    SwitchMode();
    return;
  }
  if (k.ch == 0 && NotepadPageKey(k.scan)) return;
  EnterTextWindow();
  const TextAreaOutcome out = TextArea(Notepad.Text, NotepadParams(), k);
  if (!out.Handled) return;
  NoteChange(k, out);
  if (out.ModeToggled) {
    DrawNotepadLegends();
    EnterTextWindow();
  }
}

}  // namespace

bool NotepadPageKey(uint8_t scan) {
  switch (scan) {
    case key::PgUp: PgUp(); break;
    case key::PgDn: PgDn(); break;
    case key::CtrlPgUp: CtrlPgUp(); break;
    case key::CtrlPgDn: CtrlPgDn(); break;
    default: return false;
  }
  EnterTextWindow();
  TextAreaRedraw(Notepad.Text, NotepadParams());
  return true;
}

void NotepadKeyLoop() {
  Notepad.Mode = notemode::Options;
  SwitchMode();
  while (!Notepad.Quit) {
    const InputEvent e = ReadInput();
    if (IsKey(e)) {
      HandleKey(e.key);
    } else {
      EnterTextWindow();
      TextAreaMouse(Notepad.Text, NotepadParams(), e);
    }
  }
}
