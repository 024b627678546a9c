/*
 * Runs two dialogs on the open recipe: one replaces its serving size in memory, the other picks a
 * multiplier and prints the scaled recipe. The multiplier is passed to the printout and never
 * stored in the recipe.
 */
#include "recipes/serving_size.h"

#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "recipes/recipe_changes.h"
#include "recipes/recipe_print.h"
#include "recipes/recipe_store.h"
#include "recipes/scaling.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"
#include "screen/write_at.h"

namespace {

constexpr int MaxMultiplier = 200;

void DrawMultiplierLine(int m, int servings) {
  con::GotoXY(33, 2);
  con::TextBackground(color::Black);
  con::ClrEol();
  Put(Colors.DataText, color::Black, std::to_string(m) + " ");
  Put(color::White, color::Black, "= ");
  Put(color::Black, color::LightGrey, " " + std::to_string(m * servings) + " ");
  // Written for its colours alone: ClrEol clears in the current background, which would otherwise
  // still be light grey.
  Put(Colors.MainText, color::Black, "");
  con::ClrEol();
}

// The multiplier after one key of the dialog; the same value for keys that
// do not change it.
int StepMultiplier(int m, const KeyCode& k) {
  if (k == PlainKey('+')) return NextWrapped(m, MaxMultiplier);
  if (k == PlainKey('-')) return PreviousWrapped(m, MaxMultiplier);
  // Going past an end jumps to the other one: 190 gives 200, but 191 would give 201 and becomes 1.
  // PgDn mirrors this, taking 10 to 200.
  if (k == ExtKey(key::PgUp)) return m + 10 > MaxMultiplier ? 1 : m + 10;
  if (k == ExtKey(key::PgDn)) return m - 10 < 1 ? MaxMultiplier : m - 10;
  return m;
}

}  // namespace

void ChangeServingSize() {
  std::string value;
  EnterServingSize(value, "            NEW SERVING SIZE");
  if (value.empty()) return;
  // Both copies must change: the screen's entry is the current one, while SaveRecipe writes the
  // index slot.
  RecipeStore.CurrentEntry.ServingSize = value;
  RecipeStore.Index.Slots[RecipeStore.CurrentSlot - 1].ServingSize = value;
  RecipeStore.Saved = false;
}

void ChooseMultiplierAndPrint() {
  const RecipeRecord record = RecipeStore.CurrentRecord;
  const RecipeIndexEntry entry = RecipeStore.CurrentEntry;
  const int servings = DecimalValue(entry.ServingSize);
  int m = 1;
  bool abort = false;

  DialogBox(8, 9, 72, 15, "      Use \"+\", \"-\", \"PgDn\", \"PgUp\", \"Esc\" or \"ENTER\" ");
  con::TextColor(Colors.PromptText);
  con::TextBackground(color::Black);
  con::ClrScr();
  con::GotoXY(2, 2);
  Put(Colors.PromptText, color::Black, "            Serving size : ");
  Put(Colors.DataText, color::Black, entry.ServingSize + " ");
  Put(color::White, color::Black, "X ");
  DrawMultiplierLine(m, servings);

  // Drops one key input that was already waiting, so it cannot print or step the multiplier.
  if (kbd::KeyPressed()) ReadInput();
  for (;;) {
    const KeyCode k = ReadKeyCode();
    if (k == PlainKey(key::Enter)) {
      PrintRecipe(abort, record, entry, m, "");
      return;
    }
    if (k == PlainKey(key::Esc)) return;
    m = StepMultiplier(m, k);
    DrawMultiplierLine(m, servings);
  }
}
