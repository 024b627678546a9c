/*
 * Carries out three file commands of the options panel on the text in Notepad and the name in
 * Program.NotepadFileName. Create and load first offer to save changed text and stop if a wanted
 * save fails; rename keeps the text and changes only the name. Names are compared as full paths,
 * and a success moves the panel's selection to item 5.
 */
#include "notepad/notepad_file_items.h"

#include <algorithm>
#include <cstdint>

#include "common/program_state.h"
#include "disk/file_list.h"
#include "notepad/notepad_file_name.h"
#include "notepad/notepad_files.h"
#include "notepad/notepad_options.h"
#include "notepad/notepad_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/message_box.h"

namespace {

constexpr int EditItem = 5;

std::string DefaultName() { return Notepad.CurrentDirectory + "NONAME.TXT"; }

// Splits a full name after its last "\" or ":".
size_t NameStart(const std::string& path) {
  // For "C:\NOTES\A.TXT" the last separator is at 8, so the name starts at 9 and the directory
  // keeps its backslash. A bare name gives 0 and an empty directory.
  const size_t k = path.find_last_of("\\:");
  return k == std::string::npos ? 0 : k + 1;
}
std::string DirectoryOf(const std::string& path) { return path.substr(0, NameStart(path)); }
std::string NameOf(const std::string& path) { return path.substr(NameStart(path)); }

bool SameFile(const std::string& a, const std::string& b) { return dos::ExpandPath(a) == dos::ExpandPath(b); }

void Back() {
  // The text view goes back first, since the panel is drawn on top of it.
  RestoreView();
  DrawNotepadOptionsPanel();
}

// A save that was wanted but failed stops the item, so the text is not lost.
bool SavedOrDropped() {
  if (!Notepad.Modified) return true;
  const char status = SaveTextFile();
  Back();
  // Saying no counts as going on without the changes; the other statuses mean the text is still
  // unsaved.
  return status == 'S' || status == 'N';
}

}  // namespace

void FileCreationErrorBox(const std::string& name) {
  SetCursorVisible(false);
  MessageBoxAndWait({.left = 17, .top = 14, .right = 63, .bottom = 22,
                     .title = "            FILE CREATION ERROR",
                     .titleColor = color::Red,
                     .message = "  Sorry, " + name + " already exists... ",
                     .messageColor = NotepadColors.NoteAlert,
                     .messageCol = std::max(1, (14 - static_cast<int>(name.size())) / 2),
                     .prompt = "       Press any key when ready...",
                     .promptCol = 1,
                     .tone = Tone::Bell});
}

void CreateFileItem() {
  if (!SavedOrDropped()) return;
  Program.NotepadFileName = dos::ExpandPath(Program.NotepadFileName);
  const std::string current = Program.NotepadFileName;
  // The default is cut to the twelve characters the name field takes.
  const FileNameAnswer answer = EnterFileName(NameOf(current).substr(0, 12));
  if (!answer.cancelled) {
    const bool sameName = SameFile(DirectoryOf(current) + answer.name, current);
    if (!sameName && dos::TextFileExists(Notepad.CurrentDirectory + answer.name)) {
      FileCreationErrorBox(answer.name);
    } else if (!sameName) {
      // Nothing is written to disk here: the name is bound to an empty text, and a later save
      // creates the file.
      Program.NotepadFileName = Notepad.CurrentDirectory + answer.name;
      NewText();
      Notepad.Selection = EditItem;
      SaveView();
    }
  }
  Back();
}

void LoadFileItem() {
  SaveView();
  if (!SavedOrDropped()) return;
  std::string mask;
  EnterSearchMask(mask);
  std::string chosen;
  if (!mask.empty()) {
    RestoreView();
    chosen = FileList(mask, 'S');
  }
  RestoreView();
  DrawNotepadOptionsPanel();
  if (!chosen.empty()) {
    const std::string path = (MaskDirectory(mask) + chosen).substr(0, 79);
    Program.NotepadFileName = dos::ExpandPath(path);
    if (LoadTextFile(Program.NotepadFileName) == TextLoad::Loaded) {
      SaveView();
      RestoreView();
      Notepad.Selection = EditItem;
    } else {
      // The refused file's name must not stay bound to the empty text, or the next save would aim
      // at that file.
      Program.NotepadFileName = DefaultName();
      NewText();
      RestoreView();
    }
    DrawNotepadOptionsPanel();
  }
  Notepad.Modified = false;
}

void RenameFileItem() {
  if (!TextIsEmpty()) SaveView();
  Program.NotepadFileName = dos::ExpandPath(Program.NotepadFileName);
  const std::string current = Program.NotepadFileName;
  const FileNameAnswer answer = EnterFileName(NameOf(current));
  const std::string renamed = DirectoryOf(current) + answer.name;
  if (!answer.cancelled && !SameFile(renamed, current)) {
    bool ok = !dos::TextFileExists(renamed);
    // A text not yet on disk has no file to rename, so only its name changes; an existing file
    // must be renamed on disk before the new name is taken.
    if (ok && dos::TextFileExists(current)) ok = dos::Rename(current, renamed) == doserr::None;
    if (ok) {
      Program.NotepadFileName = dos::ExpandPath(renamed);
      Notepad.Selection = EditItem;
    } else {
      FileCreationErrorBox(answer.name);
    }
  }
  Back();
}
