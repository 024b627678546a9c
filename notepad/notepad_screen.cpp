/*
 * Holds the notepad's global state and paints its screen. The drawing calls read NotepadColors, so
 * SetNotepadColors has to run after ResetNotepad, which zeroes the colours. SaveView and
 * RestoreView go around whatever covers the text: one copies the scroll and cursor position into
 * Notepad.View, the other fits it to the current text and repaints. NoMoreRoom uses that pair
 * itself and is reached through the text area's parameters.
 */
#include <algorithm>

#include "notepad/notepad_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/write_at.h"

NotepadColorSet NotepadColors;
NotepadState Notepad;
NotepadDiskState NotepadDisk;

void ResetNotepad() {
  Notepad = NotepadState{};
  NotepadDisk = NotepadDiskState{};
  NotepadColors = NotepadColorSet{};
}

namespace {

constexpr const char* CreditText = " Calvorna Kitchen Notepad -- plain text notes of up to 800 lines";

}  // namespace

void SetNotepadColors(bool colorOn) {
  NotepadColorSet& c = NotepadColors;
  c.NoteAlert = colorOn ? color::LightRed : color::White;
  c.NoteText = colorOn ? color::Yellow : color::White;
  c.NoteBg = colorOn ? color::Blue : color::Black;
  c.NoteKeyBg = color::Black;
  c.NoteKey = colorOn ? color::Yellow : color::White;
  c.NoteHelpBg = color::Black;
  c.NoteHelpText = colorOn ? color::LightCyan : color::White;
  c.NoteBarBg = colorOn ? color::White : color::LightGrey;
  c.NoteBarText = color::Black;
  c.NoteKeyName = colorOn ? color::LightBlue : color::White;
}

int64_t NotepadFreeBytes() { return NotepadDisk.FreeBytes ? NotepadDisk.FreeBytes(0) : dos::DiskFree(0); }

namespace {
// Initialised by position, so the values must follow the member order of TextAreaParams.
const TextAreaParams NotepadTextParams{79, 800, 22, 23, true, NoMoreRoom};
}

const TextAreaParams& NotepadParams() { return NotepadTextParams; }

void DrawNotepadLegends() {
  const NotepadColorSet& c = NotepadColors;
  WholeScreen();
  con::TextBackground(c.NoteBarBg);
  // The whole row is cleared first because the two mode legends differ in width: OVERWRITE covers
  // columns 33 to 45, INSERT only 34 to 44, and the ends would otherwise keep the key background.
  ClearArea(1, 1, ScreenCols, 1);
  con::TextBackground(c.NoteKeyBg);
  WriteAt(10, 1, c.NoteKey, "  F1 =");
  WriteAt(16, 1, c.NoteKeyName, " HELP  ");
  if (Notepad.Text.InsertMode)
    WriteAt(34, 1, c.NoteKey, "  INSERT   ");
  else
    WriteAt(33, 1, c.NoteKey, "  OVERWRITE  ");
  WriteAt(56, 1, c.NoteKey, "  F10 =");
  WriteAt(63, 1, c.NoteKeyName, " OPTIONS  ");
  con::TextColor(c.NoteBarText);
  con::TextBackground(c.NoteBarBg);
}

void DrawNotepadHeader() {
  const NotepadColorSet& c = NotepadColors;
  con::TextBackground(c.NoteBarBg);
  ClearArea(1, ScreenRows, ScreenCols, ScreenRows);
  WriteAt(1, 1, c.NoteBarText, CreditText);
  // Comes last because it leaves the whole screen as the window and the bar colours set.
  DrawNotepadLegends();
}

void EnterTextWindow() {
  const TextAreaState& s = Notepad.Text;
  con::Window(1, NoteTextTop, ScreenCols, NoteTextBottom);
  con::TextColor(NotepadColors.NoteText);
  con::TextBackground(NotepadColors.NoteBg);
  con::GotoXY(s.CursorColumn, s.CursorLine - s.TopLine + 1);
}

void ClearTextWindow() {
  EnterTextWindow();
  con::ClrScr();
}

bool TextIsEmpty() { return Notepad.Text.LineCount == 1 && Notepad.Text.Lines[0].empty(); }

void SaveView() {
  const TextAreaState& s = Notepad.Text;
  NotepadView& v = Notepad.View;
  v.TopLine = s.TopLine;
  // Stops at the end of the text when that comes before the last row.
  v.LastLine = std::min(s.TopLine + NotepadParams().EditRows - 1, s.LineCount);
  v.CursorLine = s.CursorLine;
  v.CursorRow = s.CursorLine - s.TopLine + 1;
  v.CursorColumn = s.CursorColumn;
}

// Clears the window and paints it from the remembered first line; the text
// area's redraw writes exactly the lines that belong there.
void RestoreView() {
  TextAreaState& s = Notepad.Text;
  const NotepadView& v = Notepad.View;
  // TopLine is settled first, since the cursor's range starts there. If the text shrank to 10
  // lines and the remembered top was 41, both become 10. LineCount must be at least 1, or the
  // bounds of the clamp cross.
  s.TopLine = std::clamp(v.TopLine, 1, s.LineCount);
  s.CursorLine = std::clamp(v.CursorLine, s.TopLine,
                            std::min(s.LineCount, s.TopLine + NotepadParams().EditRows - 1));
  // One column past the full width lets the cursor stand behind the last character of a full line.
  s.CursorColumn = std::clamp(v.CursorColumn, 1, NotepadParams().MaxWidth + 1);
  ClearTextWindow();
  TextAreaRedraw(s, NotepadParams());
}

void NoMoreRoom() {
  SetCursorVisible(false);
  SaveView();
  WholeScreen();
  con::TextBackground(color::Black);
  // Three nested areas, black, grey and black, leave a grey frame one cell wide. The message has
  // 61 characters and the inner area 62 columns.
  ClearArea(7, 5, 74, 11);
  con::TextBackground(color::LightGrey);
  ClearArea(9, 6, 72, 10);
  con::TextBackground(color::Black);
  ClearArea(10, 7, 71, 9);
  WholeScreen();
  con::TextColor(NotepadColors.NoteAlert);
  con::GotoXY(10, 8);
  Beep();
  con::Write("  Sorry, no more room for additional lines... strike any key.");
  kbd::WaitForKey();
  FlushKeys();
  RestoreView();
  SetCursorVisible(true);
}
