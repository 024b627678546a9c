/*
 * Builds a complete web page from a path, its parameters and one book snapshot. RenderPage picks
 * the page function, which checks its parameters, fills a tree of template data, renders its own
 * template and hands the result to Framed for the surrounding layout. Wrong input ends in
 * MessagePage with status 400 or 404. Slots are numbered from 1 while the snapshot's arrays start
 * at 0, and the title "NONAME" marks an empty slot. Titles, names and notes are in the book's own
 * encoding and are converted to UTF-8 on their way into the page.
 */
#include "web/web_pages.h"

#include <algorithm>
#include <chrono>
#include <kainjow/mustache.hpp>
#include <numeric>

#include "exchange/commands.h"
#include "exchange/convert_text.h"
#include "exchange/export_formats.h"
#include "exchange/export_text.h"
#include "grocery/grocery_generate.h"
#include "recipes/recipe_search.h"
#include "recipes/scaling.h"
#include "recipes/units.h"
#include "web/web_assets.h"

namespace mu = kainjow::mustache;

// Fills the digits from the right, so leading zeros stay and the length is fixed: 255 gives
// fourteen zeros and "ff".
std::string Hex64(uint64_t v) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
  return s;
}

// Mixes in one byte at a time by xor and multiplication, and lets the unsigned product wrap. The
// loop variable is unsigned char so that bytes above 127 are not sign-extended. The result
// identifies content and keeps nothing secret.
uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The program's version is part of it, so a new program's pages are never
// taken for an old one's.
std::string BookETag(const BookSnapshot& book) { return "\"" + Hex64(Fnv1a(book.tag + "|" CVN_VERSION)) + "\""; }

namespace {

// MatchesIngredients takes exactly this many words, and the messages in SearchPage spell out both
// limits, so they change together.
constexpr int SearchWords = 3;
constexpr int SearchWordLength = 26;  // the search dialog's field

// Trimmed before the conversion, while the bytes are still in the encoding BookBlank belongs to.
std::string Text(const std::string& bookBytes) { return BookToUtf8(Trim(bookBytes, BookBlank)); }

// A missing or broken template does not stop the page: the returned text says what is wrong and
// stands where the markup would, while the page keeps its status.
std::string Render(const std::string& name, const mu::data& data) {
  const WebAsset* asset = FindWebAsset("templates/" + name + ".mustache");
  if (!asset) return "template " + name + " missing";
  mu::mustache tmpl{AssetText(*asset)};
  if (!tmpl.is_valid()) return "template " + name + ": " + tmpl.error_message();
  return tmpl.render(data);
}

// The page frame around a body its own template made.
WebPage Framed(int status, const std::string& title, const std::string& body, const std::string& pageKind,
               const BookSnapshot* book) {
  mu::data frame;
  // Message pages pass no book and so carry no version.
  if (book) frame.set("version", BookETag(*book));
  frame.set("title", title);
  frame.set("body", body);
  frame.set("kind", pageKind);
  return WebPage{status, "text/html; charset=utf-8", Render("layout", frame)};
}

WebPage BadParameter(const std::string& message) { return MessagePage(400, "Bad request", message); }

WebPage NotFound(const std::string& message) { return MessagePage(404, "Not found", message); }

// A parameter given at most once; false (and a message) for a repeated one.
bool Single(const PageParams& params, const std::string& name, std::string& value, std::string& error) {
  auto [from, to] = params.equal_range(name);
  // An absent parameter leaves value as it was and counts as success. Callers that must tell
  // "absent" from "given but empty" ask params.count.
  if (from == to) return true;
  if (std::next(from) != to) {
    error = name + ": given more than once";
    return false;
  }
  value = from->second;
  return true;
}

bool UsedSlot(const BookSnapshot& book, int slot) {
  // The range is tested before the array is touched, so a slot number taken from the meal plan can
  // be passed in unchecked.
  return slot >= 1 && slot <= RecipeSlots && book.index.Slots[slot - 1].Title != "NONAME";
}

std::string UnitText(int unit) { return unit == NoUnit ? "" : Trim(UnitName(unit), BookBlank); }

mu::data RecipeLink(const BookSnapshot& book, int slot) {
  mu::data link;
  link.set("href", "/recipe/" + std::to_string(slot));
  link.set("title", Text(book.index.Slots[slot - 1].Title));
  return link;
}

// Sorts its own copy by the raw title bytes. The sort is stable, so recipes with equal titles stay
// in slot order.
std::vector<int> SortedByTitle(const BookSnapshot& book, std::vector<int> slots) {
  std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
    return book.index.Slots[a - 1].Title < book.index.Slots[b - 1].Title;
  });
  return slots;
}

// --- The book by category ---

WebPage IndexPage(const BookSnapshot& book) {
  // The map puts the categories in byte order of their UTF-8 names. The key is trimmed by Text, so
  // two categories that differ only in outer blanks share one heading.
  std::map<std::string, std::vector<int>> byCategory;
  for (int n = 1; n <= RecipeSlots; ++n)
    if (UsedSlot(book, n)) byCategory[Text(book.index.Slots[n - 1].Category)].push_back(n);
  mu::data categories{mu::data::type::list};
  for (auto& [category, slots] : byCategory) {
    mu::data recipes{mu::data::type::list};
    for (int slot : SortedByTitle(book, slots)) recipes.push_back(RecipeLink(book, slot));
    mu::data c;
    c.set("name", category);
    c.set("recipes", recipes);
    categories.push_back(c);
  }
  mu::data page;
  page.set("categories", categories);
  page.set("empty", byCategory.empty());
  return Framed(200, "Recipe book", Render("index", page), "index", &book);
}

// --- One recipe ---

std::string JsonLdForPage(const BookSnapshot& book, int slot) {
  BookRecipe recipe{slot, book.index.Slots[slot - 1], book.records[slot - 1], 0};
  std::string json = JsonLdRecipe(recipe);
  std::string safe;
  for (char c : json) safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
  return safe;
}

mu::data ScaleLink(const std::string& label, const std::string& name, int slot, int to, bool enabled) {
  mu::data b;
  b.set("label", label);
  b.set("name", name);
  b.set("href", "/recipe/" + std::to_string(slot) + "?m=" + std::to_string(to));
  b.set("enabled", enabled);
  return b;
}

// The multiplier is checked before the slot, so a bad m on an empty slot answers 400 and not 404.
// Quantities and servings are scaled for this page only; the snapshot keeps the amounts as stored.
WebPage RecipePage(const BookSnapshot& book, int slot, const PageParams& params) {
  std::string mText, error;
  if (!Single(params, "m", mText, error)) return BadParameter(error);
  int m = 1;
  // The count catches "?m=" with nothing after it, which goes to ParseNumber instead of passing as
  // 1.
  if (!mText.empty() || params.count("m")) {
    if (!ParseNumber(mText, 1, MaxMultiplier, m)) return BadParameter("m: a whole number from 1 to 200");
  }
  if (!UsedSlot(book, slot)) return NotFound("Slot " + std::to_string(slot) + " holds no recipe.");
  const RecipeIndexEntry& entry = book.index.Slots[slot - 1];
  const RecipeRecord& record = book.records[slot - 1];
  mu::data ingredients{mu::data::type::list};
  for (const IngredientLine& line : record.Ingredients) {
    // Unused ingredient lines are skipped, so the page shows no gaps.
    if (!HasIngredient(line)) continue;
    mu::data i;
    i.set("quantity", PageQuantity(line, m));
    i.set("unit", UnitText(line.Unit));
    i.set("name", Text(line.Name));
    ingredients.push_back(i);
  }
  mu::data steps{mu::data::type::list};
  for (const std::string& p : InstructionParagraphs(record)) steps.push_back(mu::data("text", BookToUtf8(p)));
  mu::data notes{mu::data::type::list};
  for (const std::string& line : book.notes[slot - 1]) notes.push_back(mu::data("text", BookToUtf8(line)));
  mu::data scale{mu::data::type::list};
  // The targets are clamped to the range this page accepts, so even a disabled link has a valid
  // address. At m = 1 the minus link points to 1 again, and with a maximum of 200 the doubling
  // link at m = 150 points to 200, not 300.
  scale.push_back(ScaleLink("\u2212", "Fewer servings", slot, std::max(1, m - 1), m > 1));
  scale.push_back(ScaleLink("+", "More servings", slot, std::min(MaxMultiplier, m + 1), m < MaxMultiplier));
  scale.push_back(ScaleLink("\u00d72", "Twice the servings", slot, std::min(MaxMultiplier, 2 * m), m < MaxMultiplier));
  mu::data page;
  page.set("title", Text(entry.Title));
  page.set("category", Text(entry.Category));
  // A recipe for 4 shown at m = 3 serves 12.
  page.set("serves", std::to_string(m * DecimalValue(entry.ServingSize)));
  page.set("multiplier", std::to_string(m));
  page.set("scaled", m != 1);
  page.set("ingredients", ingredients);
  page.set("steps", steps);
  page.set("notes", notes);
  page.set("hasNotes", !book.notes[slot - 1].empty());
  page.set("scale", scale);
  page.set("jsonld", JsonLdForPage(book, slot));
  return Framed(200, Text(entry.Title), Render("recipe", page), "recipe", &book);
}

// --- The ingredient search ---

WebPage SearchPage(const BookSnapshot& book, const PageParams& params) {
  std::string q, error;
  if (!Single(params, "q", q, error)) return BadParameter(error);
  std::string bytes;
  // The records hold book bytes, so the query is converted to the same encoding before it is
  // compared.
  if (!Utf8ToBook(q, bytes)) return BadParameter("q: a character the book cannot hold");
  std::vector<std::string> words;
  size_t at = 0;
  // For "egg  milk" the first word ends at 3 and the next search starts there, skips both blanks
  // and finds 5. After the last word `at` is the size, nothing more is found and the loop ends.
  while ((at = bytes.find_first_not_of(" \t", at)) != std::string::npos) {
    const size_t end = std::min(bytes.find_first_of(" \t", at), bytes.size());
    std::string word = bytes.substr(at, end - at);
    // Only a to z are changed; all other book bytes keep their value.
    for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    words.push_back(word);
    at = end;
  }
  if (words.empty()) return BadParameter("q: a word to look for among the ingredients");
  if (words.size() > SearchWords) return BadParameter("q: at most three words");
  for (const std::string& w : words)
    if (w.size() > SearchWordLength) return BadParameter("q: a word of at most 26 letters");
  // Fills up with empty words, because all three are read below. The test above already refused
  // longer queries, so nothing is cut off here.
  words.resize(SearchWords);
  std::vector<int> found;
  for (int n = 1; n <= RecipeSlots; ++n)
    if (UsedSlot(book, n) && MatchesIngredients(book.records[n - 1], words[0], words[1], words[2]))
      found.push_back(n);
  mu::data results{mu::data::type::list};
  for (int slot : SortedByTitle(book, found)) results.push_back(RecipeLink(book, slot));
  mu::data page;
  page.set("query", q);
  page.set("results", results);
  page.set("none", found.empty());
  page.set("count", std::to_string(found.size()));
  return Framed(200, "Search: " + q, Render("search", page), "search", &book);
}

// --- The meal plan ---

int PlanMonth(const MealPlanRecord& plan) { return plan.MonthCode == 13 ? 2 : plan.MonthCode; }

// 0 Monday .. 6 Sunday.
int WeekdayOf(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // iso_encoding counts Monday as 1 and Sunday as 7, so one is taken off: 1 March 2024, a Friday,
  // gives 5 - 1 = 4. The result indexes WeekdayNames.
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.iso_encoding()) - 1;
}

constexpr const char* WeekdayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* MealNames[3] = {"Breakfast", "Lunch", "Dinner"};

std::string MonthTitle(const MealPlanRecord& plan) {
  return Trim(MonthName(plan.MonthCode), BookBlank) + " " + std::to_string(plan.Year);
}

WebPage NoPlan(const BookSnapshot& book) { return Framed(200, "Meal plan", Render("noplan", mu::data{}), "plan", &book); }

WebPage PlanPage(const BookSnapshot& book) {
  if (!book.hasPlan) return NoPlan(book);
  const MealPlanRecord& plan = book.plan;
  const int days = DaysInMonth(plan.MonthCode);
  // DaysInMonth and MonthName take the plan's own MonthCode, but a calendar date needs a real
  // month, so code 13 goes through PlanMonth and becomes 2.
  const int firstWeekday = WeekdayOf(plan.Year, PlanMonth(plan), 1);
  mu::data blanks{mu::data::type::list};
  // One empty cell for each weekday before the 1st: a month starting on Friday gets 4, and day 1
  // lands in the fifth column.
  for (int i = 0; i < firstWeekday; ++i) blanks.push_back(mu::data{});
  mu::data dayList{mu::data::type::list};
  for (int d = 1; d <= days; ++d) {
    mu::data meals{mu::data::type::list};
    for (int meal = 0; meal < 3; ++meal) {
      mu::data entries{mu::data::type::list};
      // A day's entries lie in groups of four: 0 to 3 are breakfast, 4 to 7 lunch, 8 to 11 dinner.
      for (int e = meal * 4; e < meal * 4 + 4; ++e) {
        const MealEntry& entry = plan.Entries[d - 1][e];
        // An entry is left out when its slot is out of range or no longer holds a recipe.
        if (!UsedSlot(book, entry.Slot)) continue;
        mu::data link = RecipeLink(book, entry.Slot);
        // Replaces the plain address set by RecipeLink, so the recipe opens at the planned
        // multiplier.
        link.set("href", "/recipe/" + std::to_string(entry.Slot) + "?m=" + std::to_string(entry.Multiplier));
        link.set("multiplier", std::to_string(entry.Multiplier));
        entries.push_back(link);
      }
      // A meal without entries gets no heading; a day without meals is still listed and marked
      // empty.
      if (entries.is_empty_list()) continue;
      mu::data m;
      m.set("meal", MealNames[meal]);
      m.set("entries", entries);
      meals.push_back(m);
    }
    // With the 1st on Friday (4), day 4 gives (4 + 4 - 1) % 7 = 0, a Monday.
    const int weekday = (firstWeekday + d - 1) % 7;
    mu::data day;
    day.set("day", std::to_string(d));
    day.set("weekday", WeekdayNames[weekday]);
    day.set("short", std::string(WeekdayNames[weekday]).substr(0, 3));
    day.set("weekend", weekday >= 5);
    day.set("meals", meals);
    day.set("empty", meals.is_empty_list());
    dayList.push_back(day);
  }
  mu::data page;
  page.set("month", MonthTitle(plan));
  page.set("blanks", blanks);
  page.set("days", dayList);
  page.set("lastDay", std::to_string(days));
  return Framed(200, "Meal plan " + MonthTitle(plan), Render("plan", page), "plan", &book);
}

// --- The grocery list ---

WebPage GroceryPage(const BookSnapshot& book, const PageParams& params) {
  if (!book.hasPlan) return NoPlan(book);
  const MealPlanRecord& plan = book.plan;
  const int monthDays = DaysInMonth(plan.MonthCode);
  std::string fromText, daysText, error;
  if (!Single(params, "from", fromText, error) || !Single(params, "days", daysText, error)) return BadParameter(error);
  mu::data page;
  page.set("month", MonthTitle(plan));
  page.set("lastDay", std::to_string(monthDays));
  // Without a first day the page is rendered with "chosen" false and no items. A days value given
  // alone has no effect.
  if (!params.count("from")) {
    page.set("chosen", false);
    return Framed(200, "Grocery list", Render("grocery", page), "grocery", &book);
  }
  int first = 0;
  if (!ParseNumber(fromText, 1, monthDays, first))
    return BadParameter("from: the plan's month has days 1 to " + std::to_string(monthDays));
  // The default runs to the month's end but not past GroceryMaxDays: from day 29 of 31 at most 3
  // days are left. A days value from the address replaces it and is not shortened.
  int days = std::min(GroceryMaxDays, monthDays - first + 1);
  if (params.count("days") && !ParseNumber(daysText, 1, GroceryMaxDays, days))
    return BadParameter("days: 1 to " + std::to_string(GroceryMaxDays));
  const int last = first + days - 1;
  // From day 29 of 31, days=5 would end on day 33 and is refused. This also keeps both ends inside
  // the month before they are narrowed to uint8_t.
  if (last > monthDays)
    return BadParameter("days: days " + std::to_string(first) + " to " + std::to_string(last) +
                        " run past the month's last day, " + std::to_string(monthDays));
  GroceryList list;
  ResetGroceryList(list);
  // Every record is in the snapshot already, so every disk is there.
  auto read = [&](int disk, int recordNumber) {
    // The list builder asks by disk and record number, not by slot, so the index is searched for
    // the used slot stored there. A place that no used slot owns gives a cleared record.
    for (int n = 1; n <= RecipeSlots; ++n) {
      const RecipeIndexEntry& e = book.index.Slots[n - 1];
      if (e.Title != "NONAME" && DataDiskNumber(e.DataDisk) == disk && e.RecordNumber == recordNumber)
        return book.records[n - 1];
    }
    return RecipeRecord{};
  };
  BuildGroceryList(list, plan, book.index, static_cast<uint8_t>(first), static_cast<uint8_t>(last), {{}, read});
  // The key collects the month, the day range and the text of each item. The same list therefore
  // gives the same listKey on every request, while one changed quantity gives a different one.
  std::string key = MonthTitle(plan) + "|" + std::to_string(first) + "-" + std::to_string(last);
  mu::data items{mu::data::type::list};
  int n = 0;
  for (GroceryItem& item : list.Items) {
    const std::string quantity = std::to_string(ShownQuantity(item));
    const std::string unit = UnitText(item.Unit);
    const std::string name = BookToUtf8(Trim(item.Name, BookBlank));
    // An item without a unit gets one blank, not two: "3 EGGS" beside "2 CUP MILK".
    const std::string text = quantity + (unit.empty() ? "" : " " + unit) + " " + name;
    key += "|" + text;
    mu::data i;
    i.set("id", "item" + std::to_string(++n));
    i.set("quantity", quantity);
    i.set("unit", unit);
    i.set("name", name);
    i.set("text", text);
    items.push_back(i);
  }
  page.set("chosen", true);
  page.set("from", std::to_string(first));
  page.set("to", std::to_string(last));
  page.set("days", std::to_string(days));
  page.set("items", items);
  page.set("none", list.Items.empty());
  page.set("listKey", "grocery-" + Hex64(Fnv1a(key)));
  return Framed(200, "Grocery list", Render("grocery", page), "grocery", &book);
}

// --- The cooking terms ---

WebPage GlossaryPage(const BookSnapshot& book) {
  mu::data terms{mu::data::type::list};
  if (book.hasGlossary) {
    for (const GlossaryEntry& e : book.glossary.Entries) {
      // Entries with a blank term are unused and left out. When that leaves no terms, or there is
      // no glossary at all, "none" is true.
      if (Trim(e.Term, BookBlank).empty()) continue;
      std::string meaning;
      for (const std::string* line : {&e.Line1, &e.Line2, &e.Line3}) {
        const std::string t = Text(*line);
        // The stored lines are joined into one sentence text with single blanks, and an empty line
        // adds nothing.
        if (!t.empty()) meaning += (meaning.empty() ? "" : " ") + t;
      }
      mu::data term;
      term.set("term", Text(e.Term));
      term.set("meaning", meaning);
      terms.push_back(term);
    }
  }
  mu::data page;
  page.set("terms", terms);
  page.set("none", terms.is_empty_list());
  return Framed(200, "Cooking terms", Render("glossary", page), "glossary", &book);
}

// "/recipe/N" with N a slot number written plainly (no sign, no leading 0).
bool RecipeSlotOf(const std::string& path, int& slot) {
  static constexpr std::string_view prefix = "/recipe/";
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string digits = path.substr(prefix.size());
  // One recipe has one address: "/recipe/7" is taken, "/recipe/07" is not. At most three digits
  // are let through, so "/recipe/1000" ends as an unknown page.
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return false;
  return ParseNumber(digits, 1, 999, slot);
}

}  // namespace

// Writes a scaled amount as a whole number and a reduced fraction. Whole 1 and Remainder 2 over 4
// have the divisor 2 and give "1 1/2"; with Whole 0 the text is "1/2". When both are 0 it is
// empty. The test for d > 0 keeps a zero denominator from being printed.
std::string PageQuantity(const IngredientLine& line, int multiplier) {
  const ScaledQuantity q = ScaleIngredient(line, multiplier);
  const int d = DenominatorValue(line.Denominator);
  std::string text = q.Whole > 0 ? std::to_string(q.Whole) : "";
  if (q.Remainder > 0 && d > 0) {
    const int g = std::gcd(q.Remainder, d);
    text += (text.empty() ? "" : " ") + std::to_string(q.Remainder / g) + "/" + std::to_string(d / g);
  }
  return text;
}

// Needs no snapshot, so it can also answer when the book could not be read.
WebPage MessagePage(int status, const std::string& heading, const std::string& message) {
  mu::data page;
  page.set("heading", heading);
  page.set("message", message);
  return Framed(status, heading, Render("message", page), "message", nullptr);
}

// Fixed paths are compared whole, so "/plan/" is not the plan page. Only recipe addresses are
// taken apart.
WebPage RenderPage(const std::string& path, const PageParams& params, const BookSnapshot& book) {
  if (path == "/") return IndexPage(book);
  if (path == "/search") return SearchPage(book, params);
  if (path == "/plan") return PlanPage(book);
  if (path == "/grocery") return GroceryPage(book, params);
  if (path == "/glossary") return GlossaryPage(book);
  int slot = 0;
  if (RecipeSlotOf(path, slot)) {
    // Numbers from RecipeSlots + 1 to 999 parse well, and get a message naming the valid range
    // instead of the one for an empty slot.
    if (slot > RecipeSlots) return NotFound("The book has slots 1 to 99.");
    return RecipePage(book, slot, params);
  }
  return NotFound("There is no such page in the book.");
}
