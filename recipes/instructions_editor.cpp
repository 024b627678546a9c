/*
 * Runs the instruction lines through the text area engine inside a window of the recipe screen.
 * The lines are copied into a TextAreaState, each key is offered first to EndState and then to the
 * engine, and the result is copied back after each key the engine handles. The mode indicator sits
 * outside the text window, so drawing it means leaving that window and entering it again.
 */
#include "recipes/instructions_editor.h"

#include <optional>
#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/recipe_screen.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/screen_states.h"
#include "screen/text_area.h"
#include "screen/write_at.h"

bool InstructionsInsert = true;

void ResetInstructionsEditor() { InstructionsInsert = true; }

namespace {

// The 78th column gives the cursor a place to stand after a full line of 77 characters.
constexpr int TextLeft = 2, TextRight = 79;  // MaxWidth + 1 columns
constexpr int HeadingRow = 13;

TextAreaParams InstructionParams() {
  TextAreaParams p;
  p.MaxWidth = 77;
  p.MaxLines = InstructionLines;
  p.EditRows = InstructionLines;
  p.ShowRows = InstructionLines;
  p.EmptyLineBreaks = false;
  p.OnFull = nullptr;  // Beep
  return p;
}

// The text starts at the end of its last line that holds anything.
TextAreaState StartState(const std::string (&lines)[InstructionLines]) {
  TextAreaState s;
  s.Lines.assign(lines, lines + InstructionLines);
  s.LineCount = 1;
  for (int k = InstructionLines; k >= 1; --k) {
    if (!lines[k - 1].empty()) {
      s.LineCount = k;
      break;
    }
  }
  s.CursorLine = s.LineCount;
  s.CursorColumn = static_cast<int>(s.Lines[s.LineCount - 1].size()) + 1;
  s.TopLine = 1;
  s.InsertMode = InstructionsInsert;
  return s;
}

struct TextWindow {
  int top, bottom;
  uint8_t background, textColor;
};

void EnterTextWindow(const TextWindow& w, const TextAreaState& s) {
  con::Window(TextLeft, w.top, TextRight, w.bottom);
  con::TextColor(w.textColor);
  con::TextBackground(w.background);
  // Coordinates are relative to the window, so the line is counted from the first one shown.
  con::GotoXY(s.CursorColumn, s.CursorLine - s.TopLine + 1);
}

void DrawModeIndicator(const TextWindow& w, const TextAreaState& s) {
  con::TextBackground(RecipeColors.StripBg);
  ClearArea(2, HeadingRow, 14, HeadingRow);
  con::TextColor(RecipeColors.StripText);
  con::GotoXY(1, 1);
  con::Write(s.InsertMode ? "INSERT" : "OVERWRITE");
  // Must come last: it brings back the window, colors and cursor position that the engine writes
  // with.
  EnterTextWindow(w, s);
}

// The key that ends the editor, as the recipe screen's next state.
std::optional<ScreenState> EndState(KeyCode k) {
  if (k == PlainKey(key::Esc)) return ScreenState::Escaped;
  if (k.ch != 0) return std::nullopt;
  switch (k.scan) {
    case key::F1: return ScreenState::Help;
    case key::F2: return ScreenState::Switch;
    case key::F3: return ScreenState::Glossary;
    case key::F10: return ScreenState::ShowOptions;
    default: return std::nullopt;
  }
}

}  // namespace

ScreenState EditInstructions(int topRow, int bottomRow, uint8_t background, uint8_t textColor,
                             std::string (&lines)[InstructionLines]) {
  const TextAreaParams p = InstructionParams();
  TextAreaState s = StartState(lines);
  TextAreaStart(s, p);
  const TextWindow w{topRow, bottomRow, background, textColor};

  WholeScreen();
  // A scratch record that carries only the instruction lines, because DrawInstructions takes a
  // whole record.
  RecipeRecord shown;
  for (int i = 0; i < InstructionLines; ++i) shown.Instructions[i] = lines[i];
  DrawInstructions(shown, true);
  EnterTextWindow(w, s);
  TextAreaRedraw(s, p);
  SetCursorVisible(true);
  DrawModeIndicator(w, s);

  std::optional<ScreenState> result;
  while (!result) {
    const InputEvent e = ReadInput();
    // Events other than keys go to the engine and cannot end the editor.
    if (!IsKey(e)) {
      TextAreaMouse(s, p, e);
      continue;
    }
    const KeyCode k = e.key;
    // Asked before the engine sees the key, so a key that ends the editor is not also treated as
    // text input.
    result = EndState(k);
    if (result) break;
    const TextAreaOutcome out = TextArea(s, p, k);
    // Copying after each key keeps the caller's lines current, so no exit needs a final save.
    for (int i = 0; i < InstructionLines; ++i) lines[i] = s.Lines[i];
    if (out.ModeToggled) {
      // Remembered outside the text state, which is built anew at each visit.
      InstructionsInsert = s.InsertMode;
      DrawModeIndicator(w, s);
    }
  }

  WholeScreen();
  DrawInstructionsHeading();
  con::TextColor(Colors.MainText);
  con::TextBackground(color::Blue);
  SetCursorVisible(false);
  return *result;
}
