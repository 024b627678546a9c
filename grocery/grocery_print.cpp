/*
 * Builds the printed grocery list as text and sends it to the printer port piece by piece, with a
 * form feed last. PrintGroceryList drives the text builders and carries one abort flag through
 * them, so nothing but the form feed goes out after the cook aborts.
 */
#include "grocery/grocery_print.h"

#include "common/program_state.h"
#include "planner/meal_plan.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/printer_channel.h"

std::string GroceryListHeading() { return "\n\n      Calvorna Kitchen Grocery List\n\n"; }

std::string GroceryRangeLine(const MealPlanRecord& plan, int first, int last) {
  // The month name brings its own leading blank.
  return "     " + MonthName(plan.MonthCode) + " " + IntToText(first) + " through " + IntToText(last) + " of " +
         IntToText(plan.Year) + "\n";
}

std::string GroceryPrintLine(GroceryItem& item) {
  std::string quantity = "  " + IntToText(ShownQuantity(item));
  // A quantity of 12 makes four characters with its two blanks, so six more go in front; a longer
  // one is not shortened.
  if (quantity.size() < 10) quantity.insert(0, 10 - quantity.size(), ' ');
  return quantity + "    " + UnitName(item.Unit) + "  " + item.Name + "\n";
}

void PrintGroceryList(GroceryList& list) {
  DialogBox(8, 9, 72, 15, "                   \"Esc\" aborts printing...");
  const int port = Program.PrinterPort;
  bool aborted = PrintText(GroceryListHeading(), port);
  if (!aborted) aborted = PrintText(GroceryRangeLine(Planner.Plan, Planner.RangeStartDay, Planner.RangeEndDay), port);
  if (!aborted) aborted = PrintText("\n", port);
  for (GroceryItem& item : list.Items) {
    if (aborted) break;
    aborted = PrintText(GroceryPrintLine(item), port);
  }
  // The page comes out even after an abort.
  const bool abortedAtEject = PrintText("\f", port);
  // An abort during the form feed also leaves the list counted as unprinted.
  list.GroceryListPrinted = !aborted && !abortedAtEject;
}
