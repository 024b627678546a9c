/*
 * Turns a DOS search mask into a sorted list of files on the screen, or into a message box when
 * nothing can be listed. FileList is the main path: ScanFiles fills a vector and returns a code,
 * the code decides between error box and list, and the row picked indexes the same vector to give
 * the name. Program.ActiveModule tells whose screen lies underneath, and FileListHook holds the
 * redraw routines of those screens. EnterSearchMask and MaskDirectory stand apart from that path
 * and take their defaults from Program.
 */
#include "disk/file_list.h"

#include <algorithm>
#include <string_view>

#include "common/program_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/line_input.h"
#include "screen/message_box.h"
#include "screen/pick_list.h"
#include "screen/printer_channel.h"
#include "screen/write_at.h"

FileListHooks FileListHook;

void ResetFileListHooks() { FileListHook = FileListHooks{}; }

namespace {

constexpr int MaskFieldLength = 32;
constexpr int NameWidth = 15, SizeEnd = 22;

// Black on light grey, at a screen cell on a box's bottom frame row.
void WriteOnFrame(int col, int row, std::string_view text) {
  // The position is a screen cell, so the whole-screen window must be active before GotoXY. Window
  // and colours stay set afterwards; a caller that goes on drawing sets its own again.
  WholeScreen();
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  con::GotoXY(col, row);
  con::Write(text);
}

// Look and texts of one error box. Only the columns vary, since FileListError fixes the rows at 14
// to 22. The texts are views, so they must point at storage that outlives the box, such as
// literals.
struct ErrorBox {
  uint8_t left, right;
  bool alertRim;    // outer ring AlertRim, else black
  bool alertTitle;  // title AlertTitle, else black
  bool whiteMessage;
  bool beep;  // the error tone instead of the console's bell
  std::string_view title, message, prompt;
};

ErrorBox ErrorBoxFor(int code) {
  constexpr std::string_view anyKey = "       Press any key when ready...";
  static constexpr ErrorBox noFiles{
      17, 63, true, false, true, false, "                 NO FILES ", "        Sorry, no files found...", anyKey};
  switch (code) {
    case scanresult::NoFiles:
      return noFiles;
    case scanresult::FileNotFound: {
      ErrorBox box = noFiles;
      box.beep = true;
      return box;
    }
    case scanresult::TooManyFiles:
      return {8,     72,    true,
              true,  false, false,
              "                       TOO MANY FILES",
              "  ERROR, try using a MASK to reduce the number of files...",
              "                Press any key when ready..."};
    case scanresult::DirectoryError:
      return {17, 63, false, false, false, false, "             DIRECTORY ERROR ",
              "      ERROR, directory not found...", anyKey};
    case scanresult::InvalidMask:
      return {18, 62, false, false, false, false, "              INVALID MASK",
              "     ERROR, invalid mask entered...", "      Press any key when ready..."};
    default:  // DiskNotReady, AccessDenied and anything unforeseen
      return {10,    70,    false,
              true,  false, false,
              "                     DISK NOT READY",
              "  ERROR, access denied or error or drive not ready...",
              "              Press any key when ready..."};
  }
}

int ScanResultFor(int dosError) {
  switch (dosError) {
    case doserr::NoMoreFiles: return scanresult::NoFiles;
    case doserr::None: return scanresult::TooManyFiles;  // stopped with matches still coming
    case doserr::FileNotFound: return scanresult::FileNotFound;
    case doserr::PathNotFound: return scanresult::DirectoryError;
    case doserr::AccessDenied: return scanresult::AccessDenied;
    case doserr::InvalidHandle: return scanresult::InvalidMask;
    default: return scanresult::DiskNotReady;
  }
}

// The title of the list box: the mask with a drive, centred in the title row.
std::string ListTitle(const std::string& mask) {
  // Derived from columns 5 and 42 of the dialog box in FileList, which gives 34; moving that box
  // means changing this too.
  constexpr size_t titleRow = 42 - 5 - 3;
  // The braces build a two-character string such as "C:"; parentheses would select the constructor
  // that repeats ':' as many times as the drive letter's code.
  std::string title = mask.find(':') == std::string::npos ? std::string{Program.ActiveDrive, ':'} + mask : mask;
  // "C:\*.*" has 6 characters and gets 17 - 3 = 14 blanks. With 33 characters it gets one and
  // fills the 34 columns exactly.
  if (title.size() <= 33) title.insert(0, 17 - title.size() / 2, ' ');
  if (title.size() > titleRow) title.resize(titleRow);  // a caller's overlong mask stays on its row
  return title;
}

// Mode 'S' gives the highlighted row its own colours; any other mode gives its text the colour of
// the other rows and leaves hiBg at the PickListSpec default.
PickListSpec ListSpec(char mode, int count) {
  PickListSpec list;
  if (mode == 'S') {
    list.normText = Colors.MainText;
    list.hiText = Colors.SelectText;
    list.hiBg = Colors.SelectBg;
  } else {
    list.normText = Colors.DataText;
    list.hiText = Colors.DataText;
  }
  list.normBg = color::Black;
  list.left = 8;
  list.top = 5;
  list.right = 39;
  list.bottom = 21;
  // ScanFiles stops at MaxScanFiles, 700, so the count fits in 16 bits.
  list.count = static_cast<int16_t>(count);
  return list;
}

// What covers the screen under an error box, by the module that asked.
void ClearBeforeError() {
  if (Program.ActiveModule == module::Notepad) {
    // Calling an empty std::function throws, so a hook nobody has set is skipped.
    if (FileListHook.DrawNotepadOptionsPanel) FileListHook.DrawNotepadOptionsPanel();
  } else if (Program.ActiveModule == module::Disk) {
    const uint8_t bg = Colors.ScreenBg;
    // These are the cells of the mask dialog, drawn with the screen's background as every colour,
    // so the dialog is wiped before the error box appears.
    FramedBox(bg, bg, bg, bg, 9, 15, 73, 21, "");
  }
}

}  // namespace

void EnterSearchMask(std::string& mask) {
  mask = Program.CurrentDirectory + "*.*";
  DialogBox(9, 15, 73, 21, "                     ENTER SEARCH MASK");
  WriteOnFrame(12, 20, "                   Press \"Esc\" to abort... ");
  con::TextBackground(color::Black);
  ClearArea(13, 17, 68, 19);
  con::TextColor(color::White);
  con::GotoXY(1, 2);
  con::Write(" Enter search MASK  -  ");
  // The label above is 23 characters long, so the field starts in column 24, right behind it.
  LineInput(mask, 24, 2, MaskFieldLength);
}

int ScanFiles(const std::string& mask, std::vector<FileScanEntry>& entries) {
  entries.clear();
  dos::SearchRec rec;
  int err = dos::FindFirst(mask, 0, rec);
  while (err == doserr::None && entries.size() < static_cast<size_t>(MaxScanFiles)) {
    entries.push_back({rec.name, rec.size, rec.time});
    // The next match is fetched before the limit is tested again, which tells a full list from an
    // overflowing one: exactly 700 matches end with NoMoreFiles and are kept, while a 701st leaves
    // err at None and becomes TooManyFiles.
    err = dos::FindNext(rec);
  }
  const int code = ScanResultFor(err);
  if (code != scanresult::NoFiles) entries.clear();
  return code;
}

void SortScanEntries(std::vector<FileScanEntry>& entries) {
  // std::string compares its bytes as unsigned characters: ascending byte order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const FileScanEntry& a, const FileScanEntry& b) { return a.name < b.name; });
}

// "SOUP.TXT" with 1234 bytes is padded to 15, reaches 19 with the digits and is padded to 22.
// Padding never cuts, so a size of eight or more digits pushes " Bytes" to the right.
std::string FileListLine(const FileScanEntry& entry) {
  std::string line = entry.name;
  if (line.size() < NameWidth) line.resize(NameWidth, ' ');
  line += IntToText(entry.size);
  if (line.size() < SizeEnd) line.resize(SizeEnd, ' ');
  return line + " Bytes";
}

void FileListError(int code) {
  const ErrorBox box = ErrorBoxFor(code);
  MessageBoxAndWait({.left = box.left, .top = 14, .right = box.right, .bottom = 22,
                     .title = box.title,
                     .titleColor = box.alertTitle ? Colors.AlertTitle : color::Black,
                     .rimColor = box.alertRim ? Colors.AlertRim : color::Black,
                     .message = std::string(box.message),
                     .messageColor = box.whiteMessage ? color::White : Colors.AlertText,
                     .messageCol = 1,
                     .prompt = box.prompt,
                     .promptCol = 1,
                     .tone = box.beep ? Tone::Beep : Tone::Bell});
}

std::string FileList(const std::string& mask, char mode) {
  std::vector<FileScanEntry> entries;
  const int code = ScanFiles(mask, entries);
  // NoFiles is also the code of a successful scan, so a search without matches shows only in the
  // empty vector.
  if (code != scanresult::NoFiles || entries.empty()) {
    ClearBeforeError();
    FileListError(code);
    return {};
  }
  if (Program.ActiveModule == module::Disk && FileListHook.DrawDiskOptionsScreen) FileListHook.DrawDiskOptionsScreen();
  // Sorting comes before the rows are built, because the row number picked is used as an index
  // into entries.
  SortScanEntries(entries);

  const PickListSpec list = ListSpec(mode, static_cast<int>(entries.size()));
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const FileScanEntry& e : entries) lines.push_back(FileListLine(e));

  SetCursorVisible(false);
  KeysetBox(list);
  DialogBox(5, 3, 42, 23, ListTitle(mask));
  WriteOnFrame(7, 22, "         FOUND " + IntToText(list.count) + " Files");
  const int chosen = PickList(list, lines);
  // Rows count from 1. A result outside the list means no choice, and this test keeps the index
  // below within entries.
  if (chosen < 1 || chosen > list.count) return {};
  return entries[chosen - 1].name;
}

std::string MaskDirectory(const std::string& mask) {
  // "/" parts directories as "\" does for the directory search.
  const size_t k = mask.find_last_of(":\\/");
  // "C:\DATA\*.TXT" gives "C:\DATA\" and "B:*.*" gives "B:", since the separator itself is kept.
  std::string dir = k == std::string::npos ? Program.CurrentDirectory : mask.substr(0, k + 1);
  // With C as the active drive, "DATA\" becomes "C:DATA\", still relative to that drive's current
  // directory.
  if (dir.size() < 2 || dir[1] != ':') dir = std::string{Program.ActiveDrive, ':'} + dir;
  return dir;
}
