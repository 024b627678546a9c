/*
 * Runs the notepad's options panel as a loop over input events, until an item or a key settles the
 * next mode. The view is remembered before the panel covers the text, so that RestoreView can
 * bring it back. Leaving passes through MayLeave, from the menu as well as with Esc, so unsaved
 * changes reach SaveTextFile first. However the loop ends, ClosePanel repaints the header and the
 * text window.
 */
#include "notepad/notepad_options.h"

#include "common/program_state.h"
#include "notepad/notepad_file_items.h"
#include "notepad/notepad_files.h"
#include "notepad/notepad_state.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"

// Same order as Item, which counts from 1. Each label has 13 characters and so fits the 14 columns
// of the window at 58 to 71.
const std::vector<std::string> NotepadOptionTable = {" SAVE TO DISK", " CREATE  FILE", " LOAD A FILE ",
                                                     " RENAME  FILE", "  EDIT  FILE ", " EXIT to MAIN"};

namespace {

constexpr int OptionCount = 6;
enum Item { SaveItem = 1, CreateItem, LoadItem, RenameItem, EditItem, ExitItem };

// Leaving with changes asks first; a save that was wanted but failed keeps the
// cook in the panel with the text, rather than dropping it.
bool MayLeave() {
  if (!Notepad.Modified) return true;
  const char status = SaveTextFile();
  // With any other status both callers repaint the panel and stay in it.
  return status == 'S' || status == 'N';
}

void Leave() {
  Notepad.Quit = true;
  Notepad.Mode = notemode::Editing;
}

// True when the item closes the panel.
bool RunItem(int item) {
  switch (item) {
    case SaveItem:
      SaveTextFile();
      RestoreView();
      DrawNotepadOptionsPanel();
      return false;
    case CreateItem: CreateFileItem(); return false;
    case LoadItem: LoadFileItem(); return false;
    case RenameItem: RenameFileItem(); return false;
    case EditItem:
      Notepad.Mode = notemode::Editing;
      Notepad.Quit = false;
      return true;
    default:
      if (!MayLeave()) {
        RestoreView();
        DrawNotepadOptionsPanel();
        return false;
      }
      Leave();
      return true;
  }
}

// Unsaved changes win over the file name: a modified NONAME.TXT preselects saving, an unmodified
// one creating.
int FirstSelection() {
  if (Notepad.Modified) return SaveItem;
  if (Program.NotepadFileName == Notepad.CurrentDirectory + "NONAME.TXT") return CreateItem;
  return EditItem;
}

void ClosePanel() {
  DrawNotepadHeader();
  if (TextIsEmpty())
    ClearTextWindow();
  else
    RestoreView();
  Notepad.Text.CursorLine = Notepad.Text.TopLine;
  Notepad.Text.CursorColumn = 1;
  EnterTextWindow();
}

}  // namespace

void DrawNotepadOptionsPanel() {
  con::Window(56, 1, 72, 1);
  con::TextColor(Colors.MainText);
  con::TextBackground(color::Black);
  con::ClrScr();
  con::Write("  F10 = OPTIONS ");
  DialogBox(55, 3, 74, 12, "");
  con::Window(57, 11, 72, 11);
  con::GotoXY(1, 1);
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  con::Write("  \"Esc\"  Quits");
  con::TextBackground(color::Black);
  ClearArea(58, 5, 71, 10);
  OptionBar(NotepadOptionTable, Notepad.Selection, OptionCount);
}

void NotepadOptions() {
  SaveView();
  SetCursorVisible(false);
  Notepad.Selection = FirstSelection();
  DrawNotepadOptionsPanel();
  for (;;) {
    const InputEvent e = ReadInput();
    const KeyCode k = e.key;
    // Quit stays as it was, so this only changes the mode.
    if (k == ExtKey(key::Left) || k == ExtKey(key::Right) || k == ExtKey(key::F1)) {
      Notepad.Mode = notemode::Help;
      break;
    }
    if (k == PlainKey(key::Esc)) {
      if (MayLeave()) {
        Leave();
        break;
      }
      RestoreView();
      DrawNotepadOptionsPanel();
      continue;
    }
    if (k == PlainKey(key::Enter)) {
      if (RunItem(Notepad.Selection)) break;
      continue;
    }
    // The bar's area is made the active window on each pass, not relied on from an earlier one.
    con::Window(58, 5, 71, 10);
    // The item runs only when the bar reports a choice; other input leaves the loop going.
    if (OptionBarInput(NotepadOptionTable, Notepad.Selection, OptionCount, e) == BarKey::Chosen &&
        RunItem(Notepad.Selection))
      break;
  }
  ClosePanel();
}
