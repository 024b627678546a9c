/*
 * Runs the disk options screen, a bar of actions on the path, the disk figures, the file list and
 * the color setting. DiskOptionsMenu draws the screen, the panel and the bar, then DiskOptionsLoop
 * feeds keys to the bar and hands each choice to RunDiskOption until Escape or the exit item ends
 * it. Actions draw over the panel, so it and the bar are painted again after each one. The bar
 * position lives in DiskOptions, while path, drive, file mask and color are kept in the shared
 * Program record.
 */
#include "disk/disk_options.h"

#include <algorithm>
#include <string_view>

#include "common/program_state.h"
#include "disk/file_list.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/line_input.h"
#include "screen/option_bar.h"
#include "screen/printer_channel.h"
#include "screen/title_plate.h"
#include "screen/write_at.h"

const std::vector<std::string> DiskOptionTable = {"   CHANGE PATH  ", " DISK STATISTICS", "   LIST  FILES  ",
                                                  "  COLOR  ON/OFF ", "  EXIT TO  MAIN "};
DiskOptionsState DiskOptions;

void ResetDiskOptions() { DiskOptions = DiskOptionsState{}; }

namespace {

// These are positions in DiskOptionTable counted from 1, so reordering the table means renumbering
// here.
constexpr int ChangePathItem = 1, StatisticsItem = 2, ListFilesItem = 3, ColorItem = 4, ExitItem = 5;
constexpr int PathFieldLength = 29;

constexpr std::string_view CreditText = "   Calvorna Kitchen disk options  -  drives, paths and file lists  ";
static_assert(CreditText.size() == 67);

void ClearField() {
  con::TextBackground(Colors.ScreenBg);
  ClearArea(4, 3, 77, 23);
}

// A framed plate of its own, unlike the title screen's.
void DrawFramedTitlePlate() {
  FramedBox(Colors.ScreenBg, Program.ColorOn ? color::LightCyan : color::LightGrey, color::Black, color::Black, 25, 15,
            56, 21, "");
  WholeScreen();
  con::TextBackground(color::Black);
  con::GotoXY(31, 18);
  WriteTitle();
}

void DrawBar() { OptionBar(DiskOptionTable, DiskOptions.Option, DiskOptionCount); }

void ListFiles() {
  con::TextBackground(color::Black);
  ClearArea(9, 15, 73, 21);
  EnterSearchMask(Program.FileMask);
  // No full redraw is needed here, because RunDiskOption repaints the panel, and that clears the
  // area used for the mask.
  if (Program.FileMask.empty()) return;
  FileList(Program.FileMask, 'L');
  DiskOptionsScreen();
}

void SwitchColor() {
  // Switching on goes through IsColorMode, so color stays off when that reports false.
  Program.ColorOn = Program.ColorOn ? false : IsColorMode();
  // The scheme must be set before the redraw, which reads its colors from it.
  SetColorScheme();
  DiskOptionsScreen();
}

// After a successful change: the program-wide copies of drive and directory.
void TakeNewPath(const std::string& typed) {
  // Read back from DOS instead of using the typed text, which may be a relative path.
  Program.CurrentDirectory = dos::CurrentDir();
  if (typed.size() >= 2 && typed[1] == ':') Program.ActiveDrive = typed[0];
  const std::string& dir = Program.CurrentDirectory;
  // Completes the path to drive, directory and closing backslash: with drive D, "\FOOD" becomes
  // "D:\FOOD\". ShowDiskInformation relies on that ending when it appends "*.*".
  if (dir.size() < 2 || dir[1] != ':') Program.CurrentDirectory = std::string{Program.ActiveDrive, ':'} + dir;
  if (Program.CurrentDirectory.back() != '\\') Program.CurrentDirectory += '\\';
}

// The ERROR finding question; true when the cook wants to type again.
bool AskReenter(const std::string& path) {
  con::ClrScr();
  con::TextColor(Colors.AlertText);
  SetCursorVisible(false);
  // Centers the line in the 61-column window, where the fixed words take 29 columns. A path of 11
  // characters starts the line at (33 - 11) / 2 = 11; a path too long to center starts at column
  // 1.
  con::GotoXY(std::max(1, (33 - static_cast<int>(path.size())) / 2), 2);
  con::Write(" ERROR finding " + path + ", REENTER? Y/N");
  con::WriteChar(7);
  const char answer = AskYesNo();
  FlushKeys();
  return answer == 'Y' || answer == 'y';
}

int CountFiles(const std::string& mask) {
  int count = 0;
  dos::SearchRec rec;
  // Any result but None ends the count, so a search that fails at once counts as 0 files.
  for (int err = dos::FindFirst(mask, 0, rec); err == doserr::None; err = dos::FindNext(rec)) ++count;
  return count;
}

void InfoLine(int row, std::string_view label, const std::string& value) {
  con::GotoXY(1, row);
  con::TextColor(Colors.HintText);
  con::Write(label);
  con::TextColor(Colors.MainText);
  con::Write(value);
}

// One Enter on the bar; false when it leaves the module.
bool RunDiskOption(int item) {
  switch (item) {
    case ChangePathItem:
      SelectNewPath();
      DiskOptionsScreen();
      break;
    case StatisticsItem:
      DiskOptionsScreen();
      ShowDiskInformation();
      DiskOptionsScreen();
      break;
    case ListFilesItem: ListFiles(); break;
    case ColorItem: SwitchColor(); break;
    // ExitItem lands here, and returning false ends the menu loop without repainting.
    default: return false;
  }
  DiskOptionsPanel();
  DrawBar();
  return true;
}

}  // namespace

void DiskOptionsScreen() {
  FramedBox(color::Black, color::LightGrey, Colors.ScreenBg, color::Black, 1, 1, 80, 25,
            "                        CALVORNA KITCHEN DISK OPTIONS ");
  WholeScreen();
  WriteAt(3, 24, color::Black, color::LightGrey, CreditText);
  ClearField();
}

void DiskOptionsPanel() {
  SetCursorVisible(false);
  ClearField();
  DrawFramedTitlePlate();
  DialogBox(52, 4, 74, 12, "");
  WholeScreen();
  WriteAt(54, 11, color::Black, color::LightGrey, "  \"Esc\" for MAIN");
  // Leaves a window of 17 by 5 active, one row for each option, so callers draw the bar straight
  // after this call.
  con::Window(55, 6, 71, 10);
}

void SelectNewPath() {
  // The field starts out with the current directory, and an empty entry leaves without changing
  // anything.
  std::string path = dos::CurrentDir();
  DialogBox(8, 15, 74, 21, "                       SELECT NEW PATH");
  WholeScreen();
  WriteAt(10, 20, color::Black, color::LightGrey, "                    Press \"Esc\" to abort... ");
  con::Window(11, 17, 71, 19);
  con::TextBackground(color::Black);
  for (;;) {
    con::ClrScr();
    con::TextColor(color::White);
    con::GotoXY(1, 2);
    con::Write("      Enter new PATH  -");
    LineInput(path, 26, 2, PathFieldLength);
    if (path.empty()) return;
    if (dos::ChangeDir(path) == doserr::None) {
      TakeNewPath(path);
      return;
    }
    // On a retry the rejected text is still in the path, so it can be corrected instead of typed
    // anew.
    if (!AskReenter(path)) return;
  }
}

void ShowDiskInformation() {
  const int files = CountFiles(Program.CurrentDirectory + "*.*");
  const int64_t free = dos::DiskFree();
  const int64_t used = dos::DiskUsed();
  // A negative figure means the disk could not be measured, so the error is shown before any box
  // is drawn.
  if (free < 0 || used < 0) {
    FileListError(scanresult::DiskNotReady);
    return;
  }
  DialogBox(18, 7, 63, 19, "             DISK INFORMATION");
  FlushKeys();
  InfoLine(2, "  Current drive: ", std::string{Program.ActiveDrive, ':'});
  InfoLine(3, "  Path: ", Program.CurrentDirectory);
  InfoLine(4, "  Number of files in this path: ", IntToText(files));
  InfoLine(5, "  Bytes used: ", IntToText(static_cast<int32_t>(used)));
  InfoLine(6, "  Bytes free: ", IntToText(static_cast<int32_t>(free)));
  con::TextColor(color::White);
  con::GotoXY(1, 8);
  con::Write("       Press any key when ready...");
  Beep();
  ReadAnyKey();
  FlushKeys();
}

namespace {

void DiskOptionsLoop() {
  for (;;) {
    const BarKey k = OptionBarInput(DiskOptionTable, DiskOptions.Option, DiskOptionCount, ReadInput());
    if (k == BarKey::Escaped) return;
    // The loop goes on after every other bar result and after each action that returns true.
    if (k == BarKey::Chosen && !RunDiskOption(DiskOptions.Option)) return;
  }
}

}  // namespace

void DiskOptionsMenu() {
  SetCursorVisible(false);
  DiskOptions.Option = 1;
  // Set before the loop, from which FileList is called, and cleared afterwards so that the hook
  // does not outlast this menu.
  FileListHook.DrawDiskOptionsScreen = DiskOptionsScreen;
  DiskOptionsScreen();
  DiskOptionsPanel();
  DrawBar();
  FlushKeys();
  Beep();
  DiskOptionsLoop();
  FileListHook.DrawDiskOptionsScreen = nullptr;
}
