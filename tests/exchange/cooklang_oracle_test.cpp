// Our Cooklang reader and writer against the format's reference parser
// (tests/exchange/oracle, installed with `npm ci` there and run by Node):
// both read the same files and must agree on title, servings, ingredients
// (name, amount, unit) and steps. Skipped when Node or the parser is not
// installed, except under CI, where it must run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "exchange/convert_quantity.h"
#include "exchange/convert_recipe.h"
#include "exchange/convert_text.h"
#include "exchange/cooklang_read.h"
#include "exchange/export_formats.h"
#include "exchange/export_text.h"
#include "grocery/grocery_list.h"
#include "support/book_files.h"
#include "support/outside_tools.h"
#include "support/rig.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The oracle's reading of each file, in order; empty (and a skip or a
// failure reported) when it cannot run.
json RunOracle(const std::vector<fs::path>& files, std::string& why) {
  const fs::path dir = SourcePath("tests/exchange/oracle");
  if (std::system("command -v node >/dev/null 2>&1") != 0) {
    why = "node is not installed";
    return {};
  }
  if (!fs::exists(dir / "node_modules/@cooklang/cooklang/package.json")) {
    why = "the reference parser is not installed (npm ci in tests/exchange/oracle)";
    return {};
  }
  std::string command = "cd " + ShellQuoted(dir.string()) + " && node --experimental-wasm-modules --no-warnings read.mjs";
  for (const fs::path& f : files) command += " " + ShellQuoted(f.string());
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  if (!pipe || pclose(pipe) != 0) {
    why = "the reference parser did not run";
    return {};
  }
  return json::parse(output);
}

#define ORACLE_OR_SKIP(result, files)                          \
  std::string why;                                             \
  const json result = RunOracle(files, why);                   \
  if (result.is_null()) {                                      \
    if (UnderCi()) FAIL() << why;                              \
    GTEST_SKIP() << why;                                       \
  }

std::string Collapse(const std::string& text) {
  std::istringstream words(text);
  std::string out;
  for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The steps the oracle reads, less the paragraphs that only list
// ingredients (ours keeps their ingredients and makes no step of them).
std::vector<std::string> OracleSteps(const json& recipe) {
  std::vector<std::string> steps;
  for (const json& s : recipe["steps"])
    if (!s["onlyIngredients"].get<bool>()) steps.push_back(s["text"]);
  return steps;
}

std::string ServingsText(const json& servings) {
  if (servings.is_number()) return servings.dump();
  return servings.is_string() ? servings.get<std::string>() : "";
}

std::string OracleName(const json& ing) {
  std::string name = ing["name"];
  return ing["note"].is_string() ? name + ", " + ing["note"].get<std::string>() : name;
}

// What differs between the oracle's reading and ours, one text a difference.
std::vector<std::string> Differences(const json& oracle, const ImportedRecipe& ours) {
  std::vector<std::string> diffs;
  auto differ = [&](const std::string& what, const std::string& theirs, const std::string& mine) {
    if (theirs != mine) diffs.push_back(what + ": reference \"" + theirs + "\", ours \"" + mine + "\"");
  };
  if (oracle["title"].is_string()) differ("title", oracle["title"], ours.Title);
  bool capped = false;
  std::string servings = ServingsText(oracle["servings"]);
  differ("servings", ServingsFromYield(servings, capped), ServingsFromYield(ours.Yield, capped));
  std::vector<const ImportedIngredient*> mine;
  for (const ImportedIngredient& i : ours.Ingredients)
    if (!i.Heading) mine.push_back(&i);
  const json& theirs = oracle["ingredients"];
  differ("ingredient count", std::to_string(theirs.size()), std::to_string(mine.size()));
  for (size_t k = 0; k < theirs.size() && k < mine.size(); ++k) {
    const json& t = theirs[k];
    const ImportedIngredient& m = *mine[k];
    const std::string at = "ingredient " + std::to_string(k + 1) + " ";
    differ(at + "name", OracleName(t), m.Name);
    differ(at + "unit", t["unit"].is_string() ? t["unit"].get<std::string>() : "", m.Unit);
    const json& amount = t["amount"];
    if (amount.is_null()) {
      differ(at + "amount", "", m.Quantity);
    } else if (amount.contains("text")) {
      differ(at + "amount", amount["text"], m.Quantity);
    } else {
      auto value = ReadQuantity(m.Quantity);
      double expected = amount["number"];
      if (!value || std::fabs(value->Value - expected) > 1e-9)
        differ(at + "amount", std::to_string(expected), m.Quantity);
    }
  }
  std::vector<std::string> steps;
  for (const std::string& s : ours.Steps) steps.push_back(Collapse(s));
  const std::vector<std::string> expected = OracleSteps(oracle);
  differ("step count", std::to_string(expected.size()), std::to_string(steps.size()));
  for (size_t k = 0; k < expected.size() && k < steps.size(); ++k)
    differ("step " + std::to_string(k + 1), expected[k], steps[k]);
  return diffs;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

std::vector<fs::path> Fixtures() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(SourcePath("tests/exchange/fixtures/cooklang")))
    if (e.path().extension() == ".cook") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Where we read more than the reference does, as the README lists it.
struct ListedDifference {
  const char* file;
  const char* difference;
};
const ListedDifference ListedDifferences[] = {
    // "serves" stands in for a missing "servings".
    {"serves_only.cook", "servings: reference \"\", ours \"1\""},
};

TEST(CooklangOracle, OurReaderAgreesOnEveryConstruct) {
  const std::vector<fs::path> files = Fixtures();
  ASSERT_FALSE(files.empty());
  ORACLE_OR_SKIP(oracle, files);
  ASSERT_EQ(oracle.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].filename().string());
    ASSERT_FALSE(oracle[i].contains("error")) << oracle[i]["error"];
    ImportedFile ours = ReadCooklang(ReadFile(files[i]), files[i].string());
    ASSERT_EQ(ours.Recipes.size(), 1u);
    std::string expected;
    for (const ListedDifference& d : ListedDifferences)
      if (files[i].filename() == d.file) expected += std::string("  ") + d.difference + "\n";
    EXPECT_EQ(Joined(Differences(oracle[i], ours.Recipes[0])), expected);
  }
}

// A recipe of the starter book.
std::vector<BookRecipe> StarterBook() {
  const std::string index = ReadFile(fs::path(CVN_PROGRAM_DISK) / "RECIPE.INX");
  const std::string data = ReadFile(fs::path(CVN_PROGRAM_DISK) / "RECIPE1.DAT");
  std::vector<BookRecipe> book;
  for (int slot = 1; slot <= RecipeSlots; ++slot) {
    RecipeIndexEntry entry =
        DecodeRecipeIndexEntry(reinterpret_cast<const uint8_t*>(index.data()) + 2 + 49 * (slot - 1));
    if (IsEmptySlot(entry)) continue;
    size_t at = 1480u * (entry.RecordNumber - 1);
    if (at + 1480 > data.size()) continue;
    book.push_back({slot, entry, DecodeRecipeRecord(reinterpret_cast<const uint8_t*>(data.data()) + at), 0});
  }
  return book;
}

// Lines the book can hold that the format writes with care: marks and
// brackets in names, a unit without an amount, a damaged denominator, steps
// that would read as a note, a section or a comment.
BookRecipe AwkwardRecipe() {
  BookRecipe r;
  r.slot = 40;
  r.entry.Title = "DR. PEPPER: \"FLOAT\"";
  r.entry.Category = "DRINKS #1";
  r.entry.ServingSize = "4";
  const IngredientLine lines[] = {
      Ingredient("1", '0', '1', 39, "GROUND BEEF (LEAN, 90%)"),
      Ingredient("0", '0', '1', 37, "SALT"),
      Ingredient("2", '1', '0', 17, "FLOUR"),
      Ingredient("1", '0', '1', 55, "EGG, BEATEN"),
      Ingredient("0", '1', '2', 55, "50% CREAM {DOUBLE} @HOME"),
      Ingredient("3", '0', '1', 55, "CHILIES, SEEDED (OR NOT)"),
      Ingredient("0", '0', '1', 55, "A~B#C\\D"),
  };
  for (size_t k = 0; k < std::size(lines); ++k) r.record.Ingredients[k] = lines[k];
  r.record.Instructions[0] = "> Not a note: mix -- not a comment -- @home.";
  r.record.Instructions[2] = "= Not a section =";
  r.record.Instructions[4] = "[- not a block comment -] ~ done #1";
  return r;
}

// Every file our export writes parses with the reference parser and gives
// back the book's title, serving size, names, amounts, units and steps.
void ExpectExportsReadBack(const std::vector<BookRecipe>& book) {
  TempDir dir;
  std::vector<fs::path> files;
  for (const BookRecipe& r : book) {
    fs::path path = dir.path() / (RecipeFileStem(r.slot, r.entry.Title) + ".cook");
    std::ofstream(path, std::ios::binary) << CooklangRecipe(r);
    files.push_back(path);
  }
  ORACLE_OR_SKIP(oracle, files);
  ASSERT_EQ(oracle.size(), files.size());
  for (size_t i = 0; i < book.size(); ++i) {
    const BookRecipe& r = book[i];
    const json& o = oracle[i];
    SCOPED_TRACE(files[i].filename().string());
    ASSERT_FALSE(o.contains("error")) << o["error"];
    EXPECT_EQ(o["title"], BookToUtf8(Trim(r.entry.Title, BookBlank)));
    EXPECT_EQ(ServingsText(o["servings"]), Trim(r.entry.ServingSize, BookBlank));
    size_t k = 0;
    for (const IngredientLine& line : r.record.Ingredients) {
      if (!HasIngredient(line)) continue;
      ASSERT_LT(k, o["ingredients"].size());
      const json& t = o["ingredients"][k++];
      const std::string quantity = QuantityText(line), unit = UnitWord(line.Unit);
      // A unit without an amount leads the name, as the format wants both or neither.
      std::string name = BookToUtf8(Trim(line.Name, BookBlank));
      if (quantity.empty() && !unit.empty()) name = unit + " " + name;
      EXPECT_EQ(OracleName(t), name);
      if (quantity.empty()) {
        EXPECT_TRUE(t["amount"].is_null()) << name;
        continue;
      }
      ASSERT_TRUE(t["amount"].contains("number")) << name << ": " << t["amount"];
      EXPECT_NEAR(t["amount"]["number"].get<double>(), ReadQuantity(quantity)->Value, 1e-9) << name;
      EXPECT_EQ(t["unit"].is_string() ? t["unit"].get<std::string>() : "", unit) << name;
    }
    EXPECT_EQ(k, o["ingredients"].size());
    std::vector<std::string> paragraphs;
    for (const std::string& p : InstructionParagraphs(r.record)) paragraphs.push_back(Collapse(BookToUtf8(p)));
    EXPECT_EQ(OracleSteps(o), paragraphs);
  }
}

TEST(CooklangOracle, EveryExportedRecipeReadsBackAsTheBookHoldsIt) {
  std::vector<BookRecipe> book = StarterBook();
  ASSERT_FALSE(book.empty());
  book.push_back(AwkwardRecipe());
  ExpectExportsReadBack(book);
}

}  // namespace
