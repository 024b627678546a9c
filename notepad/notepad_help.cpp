/*
 * Shows the keyboard summary, three pages read from files beside the program, in a framed window
 * over the text. The viewer saves the view, checks the files and lets PageKeys turn pages until a
 * key leaves, then restores the view. It returns nothing: the leaving key sets Notepad.Mode, and
 * the editor's mode loop reads that to go on to the options panel or back to editing.
 */
#include "notepad/notepad_help.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "notepad/notepad_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/help_viewer.h"
#include "screen/key_input.h"
#include "screen/write_at.h"

namespace {

using Footer = std::vector<std::string_view>;  // plain and highlighted pieces by turns
// Page numbers run from 1, so page 1 uses entry 0, here and in PageFiles. A piece's place in its
// row decides its colour, so inserting one changes the colour of those after it.
const Footer Footers[3] = {
    {"              \"Esc\" ", " to QUIT  ", " \"PgDn\" ", " for NEXT SCREEN"},
    {" \"Esc\" ", " to QUIT ", " \"PgUp\" ", "for PREVIOUS SCREEN", "  \"PgDn\"", " for NEXT SCREEN"},
    {"             \"Esc\" ", " to QUIT  ", " \"PgUp\" ", "for PREVIOUS SCREEN"},
};
constexpr std::string_view PageFiles[3] = {"KEYBRD1.HLP", "KEYBRD2.HLP", "KEYBRD3.HLP"};
constexpr std::string_view Title = "                           KEYBOARD SUMMARY";
// The window fills the inside of the frame, whose borders take columns 5 to 6 and 75 to 76 and
// rows 3 and 23.
constexpr int HelpLeft = 7, HelpTop = 4, HelpRight = 74, HelpBottom = 22;
constexpr size_t MaxLineShown = 80;

void ClearHelpWindow() {
  con::Window(HelpLeft, HelpTop, HelpRight, HelpBottom);
  con::TextBackground(NotepadColors.NoteHelpBg);
  con::ClrScr();
}

void DrawFrame() {
  const NotepadColorSet& c = NotepadColors;
  con::TextColor(c.NoteBarText);
  con::TextBackground(c.NoteBarBg);
  ClearArea(5, 3, 76, 3);
  ClearArea(5, 23, 76, 23);
  ClearArea(5, 3, 6, 23);
  ClearArea(75, 3, 76, 23);
  // The title's position counts from the screen's corner, so the window must be the whole screen
  // first.
  WholeScreen();
  WriteAt(5, 3, c.NoteBarText, Title);
  ClearHelpWindow();
}

// Row 1 without HELP as a live key while the help shows, and with it after.
void DrawHelpLegend(bool showing) {
  const NotepadColorSet& c = NotepadColors;
  con::TextBackground(c.NoteKeyBg);
  con::TextColor(c.NoteKey);
  ClearArea(10, 1, 22, 1);
  if (showing) {
    WriteAt(1, 1, c.NoteKey, "  F1 = HELP");
    return;
  }
  WriteAt(1, 1, c.NoteKey, "  F1 =");
  con::TextColor(c.NoteKeyName);
  con::Write(" HELP");
}

bool ShowPage(const std::string& path, int page) {
  const NotepadColorSet& c = NotepadColors;
  ClearHelpWindow();
  // On false the window is already cleared, and the callers put the missing-files text there.
  if (!WriteHelpFile(path, c.NoteHelpText, MaxLineShown)) return false;
  con::TextColor(c.NoteText);
  con::WriteLn();
  bool lit = false;
  for (std::string_view piece : Footers[page - 1]) {
    con::TextColor(lit ? c.NoteKeyName : c.NoteText);
    con::Write(piece);
    lit = !lit;
  }
  return true;
}

void ShowMissingFiles(const std::vector<std::string>& paths) {
  const NotepadColorSet& c = NotepadColors;
  FlushKeys();
  ClearHelpWindow();
  // The three names are equally long and share one path, so the first one's length centres them
  // all: 20 letters start at column 25.
  const int x = std::max(1, (70 - static_cast<int>(paths.front().size())) / 2);
  WriteAt(5, 4, c.NoteHelpText, "              Sorry, ERROR locating help files. ");
  WriteAt(2, 7, c.NoteHelpText, " Insert CALVORNA KITCHEN PROGRAM DISK or check for the following: ");
  for (size_t i = 0; i < paths.size(); ++i) WriteAt(x, 10 + static_cast<int>(i), c.NoteAlert, paths[i]);
  WriteAt(1, 15, color::White, "                        Strike key when ready");
}

bool LeadsToOptions(KeyCode k) {
  return k == ExtKey(key::F10) || k == ExtKey(key::Left) || k == ExtKey(key::Right);
}

// Turns pages until Esc, F10, Left or Right.
void PageKeys(const std::vector<std::string>& paths) {
  int page = 1;
  for (;;) {
    const InputEvent e = ReadInput();
    const KeyCode k = e.key;
    if (k == PlainKey(key::Esc)) {
      Notepad.Mode = notemode::Editing;
      return;
    }
    if (LeadsToOptions(k)) {
      Notepad.Mode = notemode::Options;
      return;
    }
    const bool up = k == ExtKey(key::PgUp) || IsMouse(e, MouseAction::WheelUp);
    const bool down = k == ExtKey(key::PgDn) || IsMouse(e, MouseAction::WheelDown);
    if (!up && !down) continue;
    // The page stays as it is at either end; there is no wrapping from page 3 to page 1.
    if ((up && page == 1) || (down && page == 3)) {
      if (IsKey(e)) Beep();  // the wheel stops quietly
      continue;
    }
    page += up ? -1 : 1;
    // The files were found at the start, but one can be gone by now, as when the disk was changed.
    if (!ShowPage(paths[page - 1], page)) {
      ShowMissingFiles(paths);
      // The key that ends the message also chooses: F10, Left or Right leads to the panel, another
      // key back to editing.
      Notepad.Mode = LeadsToOptions(ReadAnyKey()) ? notemode::Options : notemode::Editing;
      return;
    }
  }
}

}  // namespace

void NotepadHelpViewer() {
  SetCursorVisible(false);
  SaveView();
  DrawHelpLegend(true);
  DrawFrame();
  // Keys typed ahead are dropped, so they neither turn pages nor close the help unseen.
  FlushKeys();

  std::vector<std::string> paths;
  bool allThere = true;
  for (std::string_view name : PageFiles) {
    paths.push_back(Notepad.ProgramPath + std::string(name));
    allThere = allThere && dos::TextFileExists(paths.back());
  }
  // Page 1 shows only if all three files exist, so a missing last page is reported at once and not
  // after two pages.
  if (allThere && ShowPage(paths[0], 1)) {
    PageKeys(paths);
  } else {
    ShowMissingFiles(paths);
    Notepad.Mode = LeadsToOptions(ReadAnyKey()) ? notemode::Options : notemode::Editing;
  }
  DrawHelpLegend(false);
  RestoreView();
}
