/*
 * Converts recipes between the book's byte fields and a JSON document that keeps those bytes
 * exactly. WriteBookJson builds the document from the top down. ReadBookJson parses the text while
 * a callback notes where recipe objects start, checks the marker and version, then runs ReadRecipe
 * on one element at a time. The field helpers throw FieldError on a bad value, and the loop in
 * ReadBookJson turns that into a message and goes on with the next recipe. ReadBookJsonFile wraps
 * that result for the importer. The limits checked while reading keep the fixed-size record arrays
 * from being overrun.
 */
#include "exchange/json_record.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include "exchange/convert_text.h"
#include "exchange/export_text.h"

using Json = nlohmann::ordered_json;

namespace {

// Serves as the key that holds the version number, and in quotes as the text LooksLikeBookJson
// searches for.
constexpr const char* Marker = "calvorna-recipes";
constexpr int FormatVersion = 1;
// The parser counts the root object as depth 0, a recipe as 2, an ingredient line as 4 and that
// line's fields as 5.
constexpr int MaxDepth = 8;  // the form needs four levels; deeper is not ours

Json LineJson(const IngredientLine& line) {
  Json j;
  j["quantity"] = BookToUtf8(line.Quantity, ControlBytes::Exact);
  // The single char becomes a one-byte string so that it goes through the same exact conversion as
  // the longer fields.
  j["numerator"] = BookToUtf8(std::string(1, line.Numerator), ControlBytes::Exact);
  j["denominator"] = BookToUtf8(std::string(1, line.Denominator), ControlBytes::Exact);
  j["unit"] = line.Unit;
  j["name"] = BookToUtf8(line.Name, ControlBytes::Exact);
  return j;
}

Json RecipeJson(const BookRecipe& r) {
  Json j;
  j["slot"] = r.slot;
  j["category"] = BookToUtf8(r.entry.Category, ControlBytes::Exact);
  j["title"] = BookToUtf8(r.entry.Title, ControlBytes::Exact);
  j["servingSize"] = BookToUtf8(r.entry.ServingSize, ControlBytes::Exact);
  j["dataDisk"] = r.entry.DataDisk;
  j["recordNumber"] = r.entry.RecordNumber;
  j["ingredients"] = Json::array();
  for (const IngredientLine& line : r.record.Ingredients) j["ingredients"].push_back(LineJson(line));
  j["instructions"] = Json::array();
  for (const std::string& text : r.record.Instructions)
    j["instructions"].push_back(BookToUtf8(text, ControlBytes::Exact));
  // The key is written just for a recipe that has notes. ReadRecipe accepts its absence and leaves
  // the list empty, so both cases come back as they were.
  if (!r.notes.empty()) {
    j["notes"] = Json::array();
    for (const std::string& text : r.notes) j["notes"].push_back(BookToUtf8(text, ControlBytes::Exact));
  }
  return j;
}

}  // namespace

std::string WriteBookJson(const std::vector<BookRecipe>& recipes) {
  Json doc;
  // ordered_json keeps keys in the order they are added, so the marker comes first in the file.
  doc[Marker] = FormatVersion;
  doc["recipes"] = Json::array();
  for (const BookRecipe& r : recipes) doc["recipes"].push_back(RecipeJson(r));
  return doc.dump(2) + "\n";
}

bool LooksLikeBookJson(const std::string& text) {
  // Blank text gives npos and is refused. The marker may stand anywhere after the brace, even
  // inside a string, so a true result picks the reader and proves nothing more; ReadBookJson does
  // the strict check.
  size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string::npos && text[start] == '{' && text.find(std::string("\"") + Marker + "\"") != std::string::npos;
}

namespace {

// Reads a char buffer and remembers how far the parser has read, so that
// callbacks know where in the text they are.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* p = nullptr;
  const char* base = nullptr;
  // A pointer, so that copies of the iterator made inside the parser all report to one counter in
  // ReadBookJson.
  size_t* readTo = nullptr;

  reference operator*() const { return *p; }
  CountingIterator& operator++() {
    ++p;
    *readTo = static_cast<size_t>(p - base);
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return p == o.p; }
  bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

// The lines of ascending offsets, in one pass over the text.
std::vector<int> LinesAt(const std::string& text, const std::vector<size_t>& offsets) {
  std::vector<int> lines;
  int line = 1;
  size_t i = 0;
  for (size_t offset : offsets) {
    for (; i < offset && i < text.size(); ++i)
      if (text[i] == '\n') ++line;
    lines.push_back(line);
  }
  return lines;
}

int LineAt(const std::string& text, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Thrown out of the parser callback to stop the parse at once. It does not derive from
// Json::exception, so it needs its own catch.
struct TooDeep {};

// A field's problem, for the message.
struct FieldError {
  // Holds just the field's part of the message; ReadBookJson puts the file, line and recipe number
  // before it.
  std::string what;
};

std::string TextField(const Json& j, const char* key, size_t capacity) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) throw FieldError{std::string(key) + " is missing or not text"};
  std::string bytes;
  if (!Utf8ToBook(it->get<std::string>(), bytes))
    throw FieldError{std::string(key) + " holds a character the book cannot store"};
  // The length is checked after conversion, so capacity counts bytes of the book's text and not
  // bytes of UTF-8. Shorter text, even empty, is returned at its own length.
  if (bytes.size() > capacity)
    throw FieldError{std::string(key) + " is longer than " + std::to_string(capacity) + " characters"};
  return bytes;
}

int NumberField(const Json& j, const char* key, int low, int high) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) throw FieldError{std::string(key) + " is missing or not a whole number"};
  // The range is checked on the 64-bit value before it is narrowed, so 4294967297 is refused and
  // does not turn into 1. A number written as 7.0 is a float to the parser and was already refused
  // above.
  long long v = it->get<long long>();
  if (v < low || v > high)
    throw FieldError{std::string(key) + " is not in " + std::to_string(low) + " to " + std::to_string(high)};
  return static_cast<int>(v);
}

char CharField(const Json& j, const char* key, const std::string& allowed) {
  std::string text = TextField(j, key, 1);
  // TextField has already refused two or more characters, so the size test here catches the empty
  // string before text[0] is looked at.
  if (text.size() != 1 || allowed.find(text[0]) == std::string::npos)
    throw FieldError{std::string(key) + " is not one of " + allowed};
  return text[0];
}

IngredientLine ReadLine(const Json& j) {
  if (!j.is_object()) throw FieldError{"an ingredient line is not an object"};
  IngredientLine line;
  line.Quantity = TextField(j, "quantity", 3);
  line.Numerator = CharField(j, "numerator", "0123456789");
  line.Denominator = CharField(j, "denominator", "123456789X");
  line.Unit = static_cast<int16_t>(NumberField(j, "unit", 1, NoUnit));
  line.Name = TextField(j, "name", 26);
  return line;
}

// The result refers into the parsed document and lasts as long as that does. The cap matters to
// ReadRecipe, which uses the list's positions as indexes into the record's arrays.
const Json& ArrayField(const Json& j, const char* key, size_t most) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) throw FieldError{std::string(key) + " is missing or not a list"};
  if (it->size() > most) throw FieldError{std::string(key) + " has more than " + std::to_string(most) + " lines"};
  return *it;
}

BookRecipe ReadRecipe(const Json& j) {
  if (!j.is_object()) throw FieldError{"a recipe is not an object"};
  BookRecipe r;
  r.slot = NumberField(j, "slot", 0, RecipeSlots);
  r.entry.Category = TextField(j, "category", 20);
  r.entry.Title = TextField(j, "title", 20);
  r.entry.ServingSize = TextField(j, "servingSize", 2);
  r.entry.DataDisk = static_cast<int16_t>(NumberField(j, "dataDisk", INT16_MIN, INT16_MAX));
  r.entry.RecordNumber = static_cast<int16_t>(NumberField(j, "recordNumber", INT16_MIN, INT16_MAX));
  const Json& lines = ArrayField(j, "ingredients", IngredientLines);
  // A list shorter than the limit is accepted; the remaining lines keep the values a new
  // BookRecipe gives them.
  for (size_t k = 0; k < lines.size(); ++k) r.record.Ingredients[k] = ReadLine(lines[k]);
  const Json& steps = ArrayField(j, "instructions", InstructionLines);
  for (size_t k = 0; k < steps.size(); ++k) {
    if (!steps[k].is_string()) throw FieldError{"an instruction line is not text"};
    // TextField looks a value up by key, so the bare string is wrapped in a one-key object to get
    // the same conversion and length check. The type is tested first to give a message about the
    // instruction line.
    Json holder = {{"line", steps[k]}};
    r.record.Instructions[k] = TextField(holder, "line", 77);
  }
  // The notes file's text, when the recipe has one: what the notepad holds.
  if (j.contains("notes")) {
    const Json& notes = ArrayField(j, "notes", 800);
    for (const Json& line : notes) {
      if (!line.is_string()) throw FieldError{"a notes line is not text"};
      Json holder = {{"line", line}};
      r.notes.push_back(TextField(holder, "line", 255));
    }
  }
  return r;
}

}  // namespace

BookJsonResult ReadBookJson(const std::string& text, const std::string& fileName) {
  BookJsonResult result;
  size_t readTo = 0;
  std::vector<size_t> recipeStarts;  // where each element of "recipes" starts
  bool inRecipes = false;
  auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if (depth > MaxDepth) throw TooDeep{};
    // Set again at each top-level key, so objects in a list under another key are not taken for
    // recipes.
    if (event == E::key && depth == 1) inRecipes = parsed == "recipes";
    // The parser has just consumed the opening brace, so readTo is one past it and readTo - 1 is
    // the brace itself.
    if (event == E::object_start && depth == 2 && inRecipes) recipeStarts.push_back(readTo ? readTo - 1 : 0);
    return true;
  };
  Json doc;
  CountingIterator first{text.data(), text.data(), &readTo};
  CountingIterator last{text.data() + text.size(), text.data(), &readTo};
  try {
    doc = Json::parse(first, last, callback);
  } catch (const Json::parse_error& e) {
    // The parser's byte position counts from 1, with 0 for unknown, while LineAt wants an offset
    // from 0. This catch must stay ahead of the one for Json::exception, its base class.
    result.errors.push_back(fileName + ":" + std::to_string(LineAt(text, e.byte ? e.byte - 1 : 0)) +
                            ": not readable as JSON");
    return result;
  } catch (const TooDeep&) {
    result.errors.push_back(fileName + ":" + std::to_string(LineAt(text, readTo)) + ": nested deeper than recipes go");
    return result;
  } catch (const Json::exception&) {  // a number beyond every range, say
    result.errors.push_back(fileName + ":" + std::to_string(LineAt(text, readTo)) + ": not readable as JSON");
    return result;
  }
  // The order matters: indexing a value that is not an object would throw. A missing "recipes" is
  // added as null by the index, which is not an array, so it fails here too.
  if (!doc.is_object() || !doc.contains(Marker) || !doc["recipes"].is_array()) {
    result.errors.push_back(fileName + ":1: not a calvorna recipes document");
    return result;
  }
  if (doc[Marker] != FormatVersion) {
    result.errors.push_back(fileName + ":1: a version of the form this program does not know");
    return result;
  }
  // From here on the document counts as readable, even if none of its recipes passes.
  result.readable = true;
  const Json& recipes = doc["recipes"];
  const std::vector<int> lines = LinesAt(text, recipeStarts);
  for (size_t i = 0; i < recipes.size(); ++i) {
    int line = i < lines.size() ? lines[i] : 1;
    // The try is inside the loop, so one bad recipe costs only itself. Its message reads like
    // "book.json:12: recipe 3: title is longer than 20 characters", with recipes counted from 1.
    try {
      BookRecipe r = ReadRecipe(recipes[i]);
      r.line = line;
      result.recipes.push_back(std::move(r));
    } catch (const FieldError& e) {
      result.errors.push_back(fileName + ":" + std::to_string(line) + ": recipe " + std::to_string(i + 1) + ": " +
                              e.what);
    } catch (const Json::exception& e) {
      result.errors.push_back(fileName + ":" + std::to_string(line) + ": recipe " + std::to_string(i + 1) +
                              ": a field of the wrong kind");
    }
  }
  return result;
}

ImportedFile ReadBookJsonFile(const std::string& text, const std::string& fileName) {
  BookJsonResult read = ReadBookJson(text, fileName);
  ImportedFile file;
  if (!read.readable) {
    // An unreadable document becomes the file's single Error with no recipes, while errors in a
    // readable one become Problems beside the recipes that passed.
    file.Error = read.errors.empty() ? "not a book JSON document" : read.errors.front();
    return file;
  }
  file.Problems = read.errors;
  for (const BookRecipe& r : read.recipes) {
    ImportedRecipe in;
    in.Title = BookToUtf8(r.entry.Title);
    in.Category = BookToUtf8(r.entry.Category);
    in.Yield = BookToUtf8(r.entry.ServingSize);
    in.SourceFile = fileName;
    in.SourceLine = r.line;
    // The ingredient and instruction lines travel just in the exact record; the importer's own
    // Ingredients and Steps are not filled here.
    in.ExactEntry = r.entry;
    in.ExactRecord = r.record;
    in.ExactNotes = r.notes;
    file.Recipes.push_back(std::move(in));
  }
  return file;
}
