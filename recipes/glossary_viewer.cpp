/*
 * Shows one glossary term at a time in a box and turns keys into either a new entry number or the
 * state to leave with. The position lives in Glossary.CurrentEntry, which the key handler changes
 * and the drawing code reads, so a redraw must follow each move. The loop ends as soon as the key
 * handler returns a state.
 */
#include "recipes/glossary_viewer.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "recipes/glossary_file.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"
#include "screen/screen_states.h"
#include "screen/write_at.h"

namespace {

constexpr int AreaLeft = 12, AreaTop = 5, AreaRight = 69, AreaBottom = 11;
constexpr int AreaWidth = AreaRight - AreaLeft + 1;
constexpr uint8_t UpArrow = 24, DownArrow = 25;
void LightF3Label(uint8_t color) {
  // GotoXY counts from the current window, so the whole screen must be selected before the menu
  // row can be reached.
  WholeScreen();
  con::GotoXY(54, 1);
  con::TextColor(color);
  con::TextBackground(color::Black);
  con::Write("GLOSSARY");
}

void DrawViewerBox() {
  DialogBox(9, 3, 72, 13, "                  COOKING TERMS GLOSSARY");
  WholeScreen();
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  con::GotoXY(11, 12);
  con::Write("   ");
  con::WriteChar(UpArrow);
  con::Write(", ");
  con::WriteChar(DownArrow);
  con::Write(", PgUp, PgDn to view, next command or Esc to quit");
}

// The viewer's answer to one key: the state to leave with, or nothing.
std::optional<ScreenState> GlossaryKey(const KeyCode& k) {
  int& n = Glossary.CurrentEntry;
  if (k == ExtKey(key::Up)) {
    n = PreviousWrapped(n, GlossaryEntries);
  } else if (k == ExtKey(key::Down)) {
    n = NextWrapped(n, GlossaryEntries);
  } else if (k == ExtKey(key::PgUp)) {
    n = GlossaryPageUp(n);
  } else if (k == ExtKey(key::PgDn)) {
    n = GlossaryPageDown(n);
  } else if (k == ExtKey(key::Left) || k == ExtKey(key::F2)) {
    return ScreenState::Switch;
  } else if (k == ExtKey(key::Right) || k == ExtKey(key::F10)) {
    return ScreenState::ShowOptions;
  } else if (k == ExtKey(key::F1)) {
    return ScreenState::Help;
  } else if (k == PlainKey(key::Esc)) {
    return ScreenState::Escaped;
  } else {
    // An unknown key returns before the redraw below, so the entry on screen does not flicker.
    return std::nullopt;
  }
  ShowGlossaryEntry();
  return std::nullopt;
}

}  // namespace

// A step that would land on 1 or before it goes to the last entry: 9 gives 2, but 8 gives the
// last.
int GlossaryPageUp(int entry) { return entry - 7 > 1 ? entry - 7 : GlossaryEntries; }
// With 66 entries, 58 gives 65, while 59 would reach 66 and gives 1 instead.
int GlossaryPageDown(int entry) { return entry + 7 < GlossaryEntries ? entry + 7 : 1; }

void ShowGlossaryEntry() {
  ClearArea(AreaLeft, AreaTop, AreaRight, AreaBottom);
  con::TextBackground(color::Black);
  con::ClrScr();
  if (!Glossary.Loaded) {
    con::TextColor(Colors.AlertText);
    WriteAt(5, 3, "The glossary file GLOSSARY.DAT could not be read.");
    WriteAt(5, 4, "Copy it from the program disk to see the terms.");
    return;
  }
  int& n = Glossary.CurrentEntry;
  // The corrected number is written back through the reference, so the next key steps from a valid
  // entry.
  if (n < 1 || n > GlossaryEntries) n = 1;
  const GlossaryEntry& e = Glossary.Buffer.Entries[n - 1];
  con::TextColor(Colors.PromptText);
  // Centres the term in the 58 columns of the area: 10 letters start at column 24.
  WriteAt((AreaWidth - static_cast<int>(e.Term.size())) / 2, 2, e.Term);
  con::TextColor(Colors.MainText);
  if (e.Line2.empty()) {
    WriteAt(5, 4, e.Line1);
    return;
  }
  const std::string* lines[] = {&e.Line1, &e.Line2, &e.Line3};
  for (int k = 1; k <= 3; ++k)
    if (!lines[k - 1]->empty()) WriteAt(5, 3 + k, *lines[k - 1]);
}

ScreenState GlossaryViewer() {
  SetCursorVisible(false);
  LightF3Label(Colors.MainText);
  DrawViewerBox();
  ShowGlossaryEntry();
  std::optional<ScreenState> result;
  while (!result) result = GlossaryKey(ReadKeyCode());

  LightF3Label(Colors.HintText);
  WholeScreen();
  // For Help the table is not redrawn here, so the viewer's box is still on screen on return.
  if (*result != ScreenState::Help) DrawIngredientTable(RecipeStore.CurrentRecord);
  return *result;
}
