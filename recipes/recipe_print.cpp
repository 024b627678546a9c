/*
 * Turns a recipe into lines of plain text and sends them one by one to the printer port.
 * PrintRecipe fixes the order: title, scaled ingredients, instructions, then a footer whose form
 * feed ends the page. The abort flag passes through each Send, so after an abort the remaining
 * steps still run but put nothing on paper. The three line builders touch neither printer nor
 * screen.
 */
#include "recipes/recipe_print.h"

#include <algorithm>

#include "common/program_state.h"
#include "platform/speaker.h"
#include "recipes/scaling.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/printer_channel.h"

namespace {

// The footer is two halves of 38 columns, 76 in all.
constexpr int FooterHalf = 38;

std::string PadLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Sends one piece; true once the cook has aborted, after which nothing goes.
bool Send(bool& abort, const std::string& text) {
  if (!abort) abort = PrintText(text, Program.PrinterPort);
  return abort;
}

}  // namespace

std::string RecipeTitleLine(const std::string& title) {
  // Centred on 80 columns: a title of 10 characters gets 35 blanks. Titles longer than 75 would
  // get fewer than three, so three is the least.
  const int blanks = std::max(3, (80 - static_cast<int>(title.size())) / 2);
  return std::string(static_cast<size_t>(blanks), ' ') + title + "\n";
}

std::string IngredientPrintLine(const IngredientLine& line, int multiplier) {
  const int d = DenominatorValue(line.Denominator);
  const ScaledQuantity q = ScaleIngredient(line, multiplier);
  // A zero whole part prints as a blank, so a half reads 1/2 and not 0 1/2.
  const std::string amount = q.Whole > 0 ? IntToText(q.Whole) : " ";
  std::string text = "  " + PadLeft(amount, 5) + " ";
  // The fraction takes six columns so that the units line up: 1/2 has a blank before and two
  // after, 3/16 one on each side, 11/16 one after. Without a remainder six blanks fill the place.
  if (q.Remainder == 0) {
    text += "      ";
  } else {
    if (q.Remainder < 10) text += " ";
    text += IntToText(q.Remainder) + "/" + IntToText(d) + " ";
    if (d != 16) text += " ";
  }
  return text + UnitName(line.Unit) + " " + line.Name + "\n";
}

std::string RecipeFooter(const std::string& footerLabel, const std::string& servingSize, int multiplier) {
  const std::string serves = " SERVES: " + IntToText(multiplier * DecimalValue(servingSize));
  // A label longer than 38 characters is not cut; it moves the servings to the right.
  return PadRight(footerLabel, FooterHalf) + PadLeft(serves, FooterHalf) + "\f";
}

void PrintRecipe(bool& abort, const RecipeRecord& record, const RecipeIndexEntry& entry, int multiplier,
                 const std::string& footerLabel) {
  if (entry.Title == "NONAME") return;
  SetCursorVisible(false);
  abort = false;
  if (PrinterFailing(Program.PrinterPort)) {
    PrinterInit(Program.PrinterPort);
    spk::Delay(2000);
  }
  if (Program.ActiveModule == module::Recipes) DialogBox(8, 9, 72, 15, "                   \"Esc\" aborts printing...");

  for (int i = 0; i < 3; ++i) Send(abort, "\n");
  Send(abort, RecipeTitleLine(entry.Title));
  Send(abort, "\n");
  for (const IngredientLine& line : record.Ingredients)
    if (!line.Name.empty()) Send(abort, IngredientPrintLine(line, multiplier));
  Send(abort, "\n");
  for (const std::string& text : record.Instructions)
    if (!text.empty()) Send(abort, "  " + text + "\n");
  Send(abort, "\n");
  Send(abort, RecipeFooter(footerLabel, entry.ServingSize, multiplier));
}
