/*
 * Turns a unit word from an imported recipe into one of the book's unit numbers, or into a short
 * label for a measure the book lacks. Two constant tables hold the spellings, and MatchUnit
 * searches them in a fixed order: case-sensitive book words, then book words in either case, then
 * foreign measures. The first hit ends the search, so the order of the passes and of the rows is
 * part of the result. Amounts are not converted here; only the word is classified.
 */
#include "exchange/convert_units.h"

#include <cctype>

// Unit numbers of the book's tables (alphabetical by name, 55 last).
namespace u {
// The alias rows hand these values on as UnitMatch::Unit, so each number has to keep its place in
// the book's tables. "No unit" is 55 rather than 0; zero stands for none of the units here.
constexpr int16_t Fifth = 1, Inch8 = 2, Inch9 = 3, Bag = 4, Bar = 5, Barrel = 6, Basket = 7, Bottle = 8, Box = 9,
                  Bunch = 10, Bushel = 11, Cake = 12, Can = 13, Carton = 14, Clove = 15, Cube = 16, Cup = 17,
                  Dash = 18, Dozen = 19, Drop = 20, Ears = 21, Envelope = 22, Gallon = 23, Half = 24, Head = 25,
                  Hocks = 26, Jar = 27, Jug = 28, Large = 29, Leaves = 30, Leg = 31, Loaf = 32, Medium = 33,
                  Ounce = 34, Package = 35, Pieces = 36, Pinch = 37, Pint = 38, Pound = 39, Quart = 40,
                  Quarter = 41, Scoop = 42, Shank = 43, Slice = 44, Small = 45, Square = 46, Stalk = 47, Stick = 48,
                  Strip = 49, Tbl = 50, Tray = 51, Tsp = 52, Wedge = 53, Whole = 54, None = 55;
}

// The third value, ExactCase, keeps a row out of the case-blind pass. If "t" and "T" both lost it,
// "T" would stop at the "t" row and give 52 (teaspoon) instead of 50 (tablespoon). Words are
// written without a closing dot, because MatchUnit takes one off the input before the case-blind
// pass: a row "tbsp." would not match the input "tbsp.".
const UnitAlias UnitAliases[] = {
    // Case decides: Meal-Master and many cards write t for teaspoon, T for tablespoon.
    {"t", u::Tsp, true}, {"T", u::Tbl, true}, {"Tb", u::Tbl, true}, {"Tbs", u::Tbl, true},
    {"tsp", u::Tsp}, {"tsps", u::Tsp}, {"ts", u::Tsp}, {"tspn", u::Tsp}, {"teaspoon", u::Tsp},
    {"teaspoons", u::Tsp}, {"teaspoonful", u::Tsp}, {"teaspoonfuls", u::Tsp},
    {"tbsp", u::Tbl}, {"tbsps", u::Tbl}, {"tbs", u::Tbl}, {"tb", u::Tbl}, {"tbl", u::Tbl}, {"tbls", u::Tbl},
    {"tablespoon", u::Tbl}, {"tablespoons", u::Tbl}, {"tablespoonful", u::Tbl}, {"tablespoonfuls", u::Tbl},
    {"c", u::Cup}, {"cup", u::Cup}, {"cups", u::Cup}, {"cupful", u::Cup}, {"cupfuls", u::Cup},
    {"oz", u::Ounce}, {"ozs", u::Ounce}, {"ounce", u::Ounce}, {"ounces", u::Ounce},
    {"lb", u::Pound}, {"lbs", u::Pound}, {"pound", u::Pound}, {"pounds", u::Pound}, {"#", u::Pound},
    {"pt", u::Pint}, {"pts", u::Pint}, {"pint", u::Pint}, {"pints", u::Pint},
    {"qt", u::Quart}, {"qts", u::Quart}, {"quart", u::Quart}, {"quarts", u::Quart},
    {"ga", u::Gallon}, {"gal", u::Gallon}, {"gals", u::Gallon}, {"gallon", u::Gallon}, {"gallons", u::Gallon},
    {"pn", u::Pinch}, {"pinch", u::Pinch}, {"pinches", u::Pinch},
    {"ds", u::Dash}, {"dash", u::Dash}, {"dashes", u::Dash},
    {"dr", u::Drop}, {"drop", u::Drop}, {"drops", u::Drop},
    {"clove", u::Clove}, {"cloves", u::Clove}, {"clv", u::Clove},
    {"cn", u::Can}, {"can", u::Can}, {"cans", u::Can}, {"tin", u::Can}, {"tins", u::Can},
    {"pk", u::Package}, {"pkg", u::Package}, {"pkgs", u::Package}, {"package", u::Package},
    {"packages", u::Package}, {"packet", u::Package}, {"packets", u::Package},
    {"pack", u::Package}, {"packs", u::Package},
    {"ct", u::Carton}, {"carton", u::Carton}, {"cartons", u::Carton},
    {"bn", u::Bunch}, {"bunch", u::Bunch}, {"bunches", u::Bunch},
    {"sl", u::Slice}, {"slice", u::Slice}, {"slices", u::Slice},
    {"sm", u::Small}, {"small", u::Small},
    {"md", u::Medium}, {"med", u::Medium}, {"medium", u::Medium},
    {"lg", u::Large}, {"large", u::Large},
    {"bag", u::Bag}, {"bags", u::Bag}, {"bar", u::Bar}, {"bars", u::Bar},
    {"barrel", u::Barrel}, {"barrels", u::Barrel}, {"basket", u::Basket}, {"baskets", u::Basket},
    {"bottle", u::Bottle}, {"bottles", u::Bottle}, {"btl", u::Bottle},
    {"box", u::Box}, {"boxes", u::Box}, {"bushel", u::Bushel}, {"bushels", u::Bushel},
    {"cake", u::Cake}, {"cakes", u::Cake}, {"cube", u::Cube}, {"cubes", u::Cube},
    {"doz", u::Dozen}, {"dozen", u::Dozen}, {"ear", u::Ears}, {"ears", u::Ears},
    {"envelope", u::Envelope}, {"envelopes", u::Envelope}, {"env", u::Envelope},
    {"half", u::Half}, {"halves", u::Half}, {"head", u::Head}, {"heads", u::Head},
    {"hock", u::Hocks}, {"hocks", u::Hocks}, {"jar", u::Jar}, {"jars", u::Jar}, {"jug", u::Jug}, {"jugs", u::Jug},
    {"leaf", u::Leaves}, {"leaves", u::Leaves}, {"leg", u::Leg}, {"legs", u::Leg},
    {"loaf", u::Loaf}, {"loaves", u::Loaf}, {"piece", u::Pieces}, {"pieces", u::Pieces}, {"pc", u::Pieces},
    {"pcs", u::Pieces}, {"quarter", u::Quarter}, {"quarters", u::Quarter},
    {"scoop", u::Scoop}, {"scoops", u::Scoop}, {"shank", u::Shank}, {"shanks", u::Shank},
    {"square", u::Square}, {"squares", u::Square}, {"stalk", u::Stalk}, {"stalks", u::Stalk},
    {"stick", u::Stick}, {"sticks", u::Stick}, {"strip", u::Strip}, {"strips", u::Strip},
    {"tray", u::Tray}, {"trays", u::Tray}, {"wedge", u::Wedge}, {"wedges", u::Wedge},
    {"whole", u::Whole}, {"fifth", u::Fifth}, {"fifths", u::Fifth},
    {"8-inch", u::Inch8}, {"8in", u::Inch8}, {"9-inch", u::Inch9}, {"9in", u::Inch9},
    // Counted things carry no unit.
    {"x", u::None, true}, {"ea", u::None}, {"each", u::None}, {"item", u::None}, {"items", u::None},
};
// Taken from the array itself, so a new row is searched without a count to update.
const int UnitAliasCount = sizeof(UnitAliases) / sizeof(UnitAliases[0]);

// Measures with no unit number: a match gives the label to show, and several spellings share one
// label. A row with a blank inside matches only when the caller passes both words as one string
// with a single blank between them.
const ForeignUnit ForeignUnits[] = {
    {"g", "G"},        {"gr", "G"},     {"gram", "G"},        {"grams", "G"},      {"gramme", "G"},
    {"grammes", "G"},  {"kg", "KG"},    {"kilo", "KG"},       {"kilos", "KG"},     {"kilogram", "KG"},
    {"kilograms", "KG"}, {"mg", "MG"},  {"milligram", "MG"},  {"milligrams", "MG"}, {"cg", "CG"},
    {"dg", "DG"},      {"ml", "ML"},    {"millilitre", "ML"}, {"milliliter", "ML"}, {"millilitres", "ML"},
    {"milliliters", "ML"}, {"cl", "CL"}, {"centilitre", "CL"}, {"centiliter", "CL"}, {"dl", "DL"},
    {"decilitre", "DL"}, {"deciliter", "DL"}, {"l", "L"},     {"litre", "L"},      {"liter", "L"},
    {"litres", "L"},   {"liters", "L"}, {"cb", "CC"},         {"cc", "CC"},        {"cm", "CM"},
    {"mm", "MM"},      {"inch", "INCH"}, {"inches", "INCH"},
    // A fluid ounce is a volume; the book's ounce is a weight.
    {"fl oz", "FL OZ"}, {"fl. oz", "FL OZ"}, {"fl_oz", "FL OZ"}, {"floz", "FL OZ"}, {"fl", "FL OZ"},
};
const int ForeignUnitCount = sizeof(ForeignUnits) / sizeof(ForeignUnits[0]);

namespace {

// Lengths must agree first, so "cup" does not match "cups"; that is why plurals have rows of their
// own. The cast matters because tolower is undefined for negative values, which bytes above 127
// can be where char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// Tells whether a word is a book unit, a foreign measure or neither. A book match fills Unit, a
// foreign one fills Shown, and the field not filled keeps its initial value. A counting word such
// as "each" is still a book match, with unit 55, which differs from finding nothing.
UnitMatch MatchUnit(std::string_view word) {
  UnitMatch match;
  if (word.empty()) return match;
  // This pass compares the word exactly as given, before any dot is removed, and has to run first
  // so that case can decide.
  for (int i = 0; i < UnitAliasCount; ++i) {
    if (UnitAliases[i].ExactCase && word == UnitAliases[i].Word) {
      match.Found = UnitMatch::Book;
      match.Unit = UnitAliases[i].Unit;
      return match;
    }
  }
  std::string_view bare = word;
  // Only one dot goes: "oz." becomes "oz" and "fl. oz." becomes "fl. oz", which has its own row.
  // The size test keeps a lone "." from becoming empty.
  if (bare.size() > 1 && bare.back() == '.') bare.remove_suffix(1);
  // Rows marked ExactCase are skipped, so a capital "X" is not taken for the counting word "x".
  for (int i = 0; i < UnitAliasCount; ++i) {
    if (!UnitAliases[i].ExactCase && SameIgnoringCase(bare, UnitAliases[i].Word)) {
      match.Found = UnitMatch::Book;
      match.Unit = UnitAliases[i].Unit;
      return match;
    }
  }
  // Reached only when no book row fits, so a word added to both tables would count as a book unit.
  for (int i = 0; i < ForeignUnitCount; ++i) {
    if (SameIgnoringCase(bare, ForeignUnits[i].Word)) {
      match.Found = UnitMatch::Foreign;
      match.Shown = ForeignUnits[i].Shown;
      return match;
    }
  }
  // Nothing matched: the result is the same untouched UnitMatch that an empty word gets.
  return match;
}
