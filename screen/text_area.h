// The line editor behind the recipe instructions and the notepad: a text of
// short lines, a cursor, insert and overwrite, joins, splits and word wrap,
// shown in the current console window. The owner runs the key loop and hands
// each key to TextArea; the two owners differ only in their parameters.
#pragma once
#include <string>
#include <vector>

#include "platform/input_event.h"

struct TextAreaParams {
  int MaxWidth = 79;            // longest line; the window is MaxWidth + 1 columns
  int MaxLines = 800;           // most lines a text can have
  int EditRows = 22;            // window rows the cursor may stand on
  int ShowRows = 23;            // window rows that show text
  bool EmptyLineBreaks = true;  // an empty line starts a paragraph for word wrap
  void (*OnFull)() = nullptr;   // an edit needs a line past MaxLines; nullptr: Beep
};

// Everything the owner fills before the first key and reads after the last.
struct TextAreaState {
  std::vector<std::string> Lines;  // line k at Lines[k - 1]; MaxLines entries
  int LineCount = 1;
  int CursorLine = 1;
  int CursorColumn = 1;  // 1 .. MaxWidth + 1
  bool InsertMode = true;
  int TopLine = 1;  // line shown on window row 1
  // Word wrap's working values; emptied at the start of every key.
  std::string CarriedText;
  int CarriedCursor = 0;  // position of the cursor inside CarriedText, 0: not inside
};

// What one key did, so the owner can keep its change flag and indicator.
struct TextAreaOutcome {
  bool Handled = false;      // the key is one of the editor's keys
  bool Beeped = false;       // refused with Beep
  bool Full = false;         // OnFull ran; the text is as before
  bool TextChanged = false;  // a line or LineCount changed
  bool ModeToggled = false;  // Ins: the owner redraws its indicator
  int CellsWritten = 0;      // console cells the redraw wrote
  int RowsScrolled = 0;      // window rows moved by inserting or deleting a row
};

// Makes the state safe to edit: MaxLines line slots, lines cut to MaxWidth,
// LineCount, cursor and TopLine inside their ranges. A line with text after
// LineCount raises LineCount rather than staying hidden.
void TextAreaStart(TextAreaState& s, const TextAreaParams& p);

// Handles one key; keys that are not the editor's (Esc, function keys, page
// keys, other extended keys) leave everything alone and report !Handled.
// The window is updated from what it showed after the previous key, in the
// console's current window and colours: only the rows the key touched are
// compared, and rows move with InsLine/DelLine when lines open or close.
TextAreaOutcome TextArea(TextAreaState& s, const TextAreaParams& p, KeyCode key);

// The mouse in the current window: a click on an editing row puts the
// cursor on that cell (on the last line when it is below the text); the wheel
// moves the text and the cursor with it three lines. Anything else, and a
// click outside the editing rows, is not handled.
TextAreaOutcome TextAreaMouse(TextAreaState& s, const TextAreaParams& p, const InputEvent& e);

// Compares every window row with the text and writes the cells that differ,
// then puts the console cursor at the editing position. Owners call it to
// paint the text first, after a dialog covered the window, and after moving
// TopLine or the cursor themselves (page keys).
void TextAreaRedraw(const TextAreaState& s, const TextAreaParams& p, TextAreaOutcome* out = nullptr);

// The line opens a paragraph: three leading blanks, or empty where
// EmptyLineBreaks holds.
bool StartsParagraph(const std::string& line, const TextAreaParams& p);

// The glyph a stored byte shows as: the console acts on 7, 8, 10 and 13
// (bell, back, line feed, return), so those show as a small square instead.
unsigned char TextAreaGlyph(unsigned char byte);
