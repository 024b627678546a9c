// The notepad's module state, its colours and its screen: the header bar, the
// scrolling text window, the remembered view that dialogs restore, and the
// full-buffer message.
#pragma once
#include <cstdint>
#include <string>

#include "screen/text_area.h"

struct NotepadColorSet {
  uint8_t NoteAlert = 0;
  uint8_t NoteText = 0;
  uint8_t NoteBg = 0;
  uint8_t NoteKeyBg = 0;
  uint8_t NoteKey = 0;
  uint8_t NoteHelpBg = 0;
  uint8_t NoteHelpText = 0;
  uint8_t NoteBarBg = 0;
  uint8_t NoteBarText = 0;
  uint8_t NoteKeyName = 0;
};
extern NotepadColorSet NotepadColors;
void SetNotepadColors(bool colorOn);

namespace notemode {
constexpr int Help = 0, Editing = 1, Options = 2;
}

// What SaveView remembers and RestoreView puts back.
struct NotepadView {
  int TopLine = 1;
  int LastLine = 1;  // last line on the cursor rows
  int CursorLine = 1;
  int CursorRow = 1;
  int CursorColumn = 1;
};

struct NotepadState {
  TextAreaState Text;  // Text.Lines is the line buffer while the notepad runs
  int Mode = notemode::Options;
  bool Quit = false;
  bool Modified = false;
  NotepadView View;
  int Selection = 1;  // highlighted item of the options panel
  std::string ProgramPath;
  std::string CurrentDirectory;
};
extern NotepadState Notepad;

// The free bytes of a drive (-1: not ready). The DOS service unless a test
// stands in a figure it cannot make a real drive report.
struct NotepadDiskState {
  int64_t (*FreeBytes)(char drive) = nullptr;  // nullptr: dos::DiskFree
};
extern NotepadDiskState NotepadDisk;
// The notepad's state, disk figures and colours as before its first start.
void ResetNotepad();
int64_t NotepadFreeBytes();  // of the current drive

constexpr int NoteTextTop = 2, NoteTextBottom = 24;
const TextAreaParams& NotepadParams();

// Rows 1 and 25; leaves NoteBarText on NoteBarBg.
void DrawNotepadHeader();
// Row 1 only, as after Ins.
void DrawNotepadLegends();
// The text window active in its colours, the cursor at the editing position.
void EnterTextWindow();
void ClearTextWindow();
void SaveView();
void RestoreView();
// OnFull of the notepad's text area.
void NoMoreRoom();
// The text is one empty line.
bool TextIsEmpty();
