/*
 * Builds the grocery list for a range of days in the loaded meal plan and writes it as plain text,
 * Markdown or JSON. RunGrocery parses the arguments, has ReadRequest turn them into a checked
 * range and format, builds the list and passes it to one of three formatters. Planner.Plan and
 * RecipeStore.Index must be loaded beforehand, because the month's length already decides which
 * days are accepted. Output starts only after the list is built without error, so a failed run
 * leaves io.out untouched.
 */
#include "exchange/cmd_grocery.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "exchange/book_access.h"
#include "exchange/convert_text.h"
#include "exchange/export_text.h"
#include "grocery/grocery_generate.h"
#include "grocery/grocery_print.h"
#include "planner/meal_plan.h"
#include "platform/dos.h"
#include "platform/printable.h"
#include "recipes/recipe_store.h"
#include "recipes/units.h"

namespace {

// Days of the plan's month, both ends included. The zeros are no valid days; ReadRequest replaces
// them before the request is used.
struct GroceryRequest {
  int first = 0;
  int last = 0;
  std::string format = "text";
};

// The range must lie in the plan's month, as the day-range dialog keeps it.
std::string ReadRequest(const ParsedArgs& parsed, GroceryRequest& request) {
  if (!parsed.operands.empty()) return "unexpected argument " + parsed.operands[0];
  const int monthDays = DaysInMonth(Planner.Plan.MonthCode);
  if (!parsed.Has("--from")) return "--from DAY is needed";
  if (!ParseNumber(parsed.Value("--from"), 1, monthDays, request.first))
    return "--from: the plan's month has days 1 to " + std::to_string(monthDays);
  // Without --days the range runs to the month's end or to GroceryMaxDays, whichever is shorter.
  // From day 28 of a 30-day month, 30 - 28 + 1 = 3 days remain.
  int days = std::min(GroceryMaxDays, monthDays - request.first + 1);
  if (parsed.Has("--days") && !ParseNumber(parsed.Value("--days"), 1, GroceryMaxDays, days))
    return "--days: 1 to " + std::to_string(GroceryMaxDays);
  request.last = request.first + days - 1;
  // The default length cannot get here, but a --days value can: day 28 with 5 days would end on 32
  // in a 30-day month, and is refused rather than shortened.
  if (request.last > monthDays)
    return "days " + std::to_string(request.first) + " to " + std::to_string(request.last) +
           " run past the month's last day, " + std::to_string(monthDays);
  request.format = parsed.Value("--format", "text");
  if (request.format != "text" && request.format != "md" && request.format != "json")
    return "--format: text, md or json";
  return {};
}

// Line by line, so a byte of a name shows as its glyph and never ends a line.
std::string AsText(GroceryList& list, const GroceryRequest& request) {
  const std::string range = GroceryRangeLine(Planner.Plan, request.first, request.last);
  // Heading and range are converted with control bytes kept as controls, so their own line breaks
  // survive; the item lines below take the other way.
  std::string text = BookToUtf8(GroceryListHeading() + range + "\n", ControlBytes::Controls);
  for (GroceryItem& item : list.Items) {
    std::string line = GroceryPrintLine(item);
    // The line feed comes off before Printable sees the line, and a real one is added after it.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    text += Printable(BookToUtf8(line)) + "\n";
  }
  return text;
}

// Empty for an item without a unit, which lets AsMarkdown leave out the blank that would follow
// the quantity.
std::string UnitLabel(const GroceryItem& item) {
  return item.Unit == NoUnit ? "" : Trim(UnitName(item.Unit), BookBlank);
}

std::string AsMarkdown(GroceryList& list, const GroceryRequest& request) {
  const std::string range = GroceryRangeLine(Planner.Plan, request.first, request.last);
  std::string text = "# Grocery list\n\n" + Trim(range.substr(0, range.size() - 1), BookBlank) + "\n\n";
  for (GroceryItem& item : list.Items) {
    std::string unit = UnitLabel(item);
    text += "- [ ] " + std::to_string(ShownQuantity(item)) + (unit.empty() ? "" : " " + unit) + " " +
            BookToUtf8(item.Name) + "\n";
  }
  return text;
}

std::string AsJson(GroceryList& list, const GroceryRequest& request) {
  // ordered_json writes the keys in the order they are set here; the plain json type would sort
  // them by name.
  nlohmann::ordered_json doc;
  doc["month"] = Trim(MonthName(Planner.Plan.MonthCode), BookBlank);
  doc["year"] = Planner.Plan.Year;
  doc["from"] = request.first;
  doc["to"] = request.last;
  doc["items"] = nlohmann::ordered_json::array();
  for (GroceryItem& item : list.Items) {
    nlohmann::ordered_json row;
    const double amount = item.Quantity;  // before showing raises one below 1
    row["quantity"] = ShownQuantity(item);
    row["amount"] = amount;
    row["unit"] = UnitLabel(item);
    row["name"] = BookToUtf8(item.Name);
    doc["items"].push_back(row);
  }
  return doc.dump(2) + "\n";
}

}  // namespace

int RunGrocery(const std::vector<std::string>& args, CommandIo& io) {
  ParsedArgs parsed = ParseArgs(args, {{"--from", true}, {"--days", true}, {"--format", true}});
  GroceryRequest request;
  if (parsed.error.empty()) parsed.error = ReadRequest(parsed, request);
  if (!parsed.error.empty()) return UsageError(io, "grocery", parsed.error);
  GroceryList list;
  ResetGroceryList(list);
  // The days lie between 1 and the month's length, so the narrowing to uint8_t loses nothing.
  const GroceryBuild built = BuildGroceryList(list, Planner.Plan, RecipeStore.Index, static_cast<uint8_t>(request.first),
                                              static_cast<uint8_t>(request.last), BookDataFiles());
  if (built.error != doserr::None) {
    PrintLine(io.err, "calvorna grocery: " + DataFileMissing(built.dataDisk));
    return exitcode::SomeFailed;
  }
  if (request.format == "json")
    io.out << AsJson(list, request);
  else if (request.format == "md")
    io.out << AsMarkdown(list, request);
  else
    io.out << AsText(list, request);
  return exitcode::Done;
}
