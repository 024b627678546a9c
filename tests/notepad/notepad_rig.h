// The notepad on a temporary drive C: (program and current directory C:\),
// in colour, with the keys a cook types each well after the one before, so
// the flushes of dialogs and the pauses of messages never swallow them.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/keys.h"
#include "support/drives.h"
#include "support/key_names.h"
#include "support/rig.h"

class NotepadRig : public HeadlessTest {
 protected:
  NotepadRig();

  void Press(std::initializer_list<KeyCode> keys);
  void Press(KeyCode k) { Press({k}); }
  void Type(const std::string& text);
  // From the options panel that every visit opens on, into the editor.
  void ToEditor() { Press({Left, Esc}); }
  // From the editor out of the notepad; answer is typed at the save question
  // when the text has changes (0: no question expected).
  void Leave(char answer = 0);
  // A fresh start for the next case of a table: keys, screen, host records
  // and every module's state; the files stay.
  void Restart();
  // Runs the notepad; true when it returned.
  bool RunPad();

  // A text of n lines "LINE k" written as C:\NOTES.TXT and opened on entry.
  void OpenLines(int n);
  // Window row r of the text (screen row r + 1), trailing blanks dropped.
  std::string WindowRow(int r) const;
  // The lit item of the options panel, 0 when none is lit.
  int BarItem() const;

  TempDir dir;
  MountedDrives drives{{'C', &dir}};
};

std::string NumberedLines(int n);  // "LINE 1\r\nLINE 2..." without a last line end
