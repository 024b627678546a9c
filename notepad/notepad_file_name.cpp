/*
 * Asks for a file name and brings it into a short form of name and extension. EnterFileName runs
 * the loop: one dialog reads the answer, CheckFileName tests and cuts it, and a refused name leads
 * to the question whether to try again. Giving up hands back the default with the cancelled flag
 * set.
 */
#include "notepad/notepad_file_name.h"

#include <algorithm>
#include <cstdint>

#include "notepad/notepad_options.h"
#include "notepad/notepad_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/line_input.h"
#include "screen/write_at.h"

namespace {

bool ValidNameChar(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  // The point is not in the set, nor are blanks, backslashes, colons and wildcards, so a typed
  // name cannot carry a directory.
  return std::string_view("!#$%&-@^_~").find(c) != std::string_view::npos;
}

// An empty part passes, which is what lets a name end in a point.
bool AllValid(const std::string& part) { return std::all_of(part.begin(), part.end(), ValidNameChar); }

std::string AskOnce() {
  if (kbd::KeyPressed()) ReadInput();
  DialogBox(20, 15, 59, 21, "          ENTER FILE NAME");
  con::Window(22, 20, 57, 20);
  con::GotoXY(1, 1);
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  con::Write("      \"Esc\" to abort... ");
  con::TextBackground(color::Black);
  ClearArea(23, 17, 56, 19);
  Beep();
  WriteAt(3, 2, color::White, "Enter file name : ");
  std::string typed;
  // The question starts in column 3 and is 18 long, so the field begins at 21; its 12 characters
  // fit 8, a point and 3.
  LineInput(typed, 21, 2, 12);
  return typed;
}

// True when the cook wants to try another name.
bool InvalidNameBox(const std::string& name) {
  RestoreView();
  DrawNotepadOptionsPanel();
  FlushKeys();
  DialogBox(13, 14, 66, 22, "            INVALID FILE NAME ENTERED", color::Red);
  WriteAt(std::max(1, (12 - static_cast<int>(name.size())) / 2), 2, NotepadColors.NoteAlert,
      "  Sorry, \"" + name + "\" is not a valid name...");
  SetCursorVisible(false);
  WriteAt(1, 4, color::White, "     Would you like to try another?  Y/N ");
  con::WriteChar(7);
  const char answer = AskYesNo();
  const bool again = answer == 'Y' || answer == 'y';
  // After a no the box stays up; the callers restore the screen themselves.
  if (again) {
    RestoreView();
    DrawNotepadOptionsPanel();
  }
  SetCursorVisible(true);
  return again;
}

}  // namespace

bool CheckFileName(const std::string& typed, std::string& name) {
  const size_t dot = typed.find('.');
  if (dot == 0) return false;
  if (dot == std::string::npos) {
    // SHOPPINGLIST becomes SHOPPING, and only the characters kept are tested.
    name = typed.substr(0, 8);
    return !name.empty() && AllValid(name);
  }
  const std::string base = typed.substr(0, dot), ext = typed.substr(dot + 1);
  // The whole extension is checked, so a second "." is refused.
  if (!AllValid(base) || !AllValid(ext)) return false;
  // NOTES.TEXT becomes NOTES.TEX, while the part before the point is not cut.
  name = ext.empty() ? base : base + "." + ext.substr(0, 3);
  return true;
}

FileNameAnswer EnterFileName(const std::string& defaultName) {
  SaveView();
  FileNameAnswer answer;
  for (;;) {
    std::string typed = AskOnce();
    if (typed.empty()) typed = defaultName;
    std::string name;
    if (CheckFileName(typed, name)) {
      answer.name = name;
      break;
    }
    // A default that fails the check ends the asking at once, without a box.
    if (typed == defaultName || !InvalidNameBox(typed)) {
      answer.name = defaultName;
      answer.cancelled = true;
      break;
    }
  }
  SetCursorVisible(false);
  return answer;
}
