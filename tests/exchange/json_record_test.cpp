/*
 * Checks that book recipes written as JSON come back byte for byte, and that damaged documents are
 * refused with a message naming file and line. The round trips start from a recipe of extreme
 * field values, pass it through WriteBookJson and a reader, and compare the encoded entry and
 * record with the originals. The damage tests also start from the writer's output and edit its
 * text, so they depend on its exact spacing and line breaks. A document that cannot be read as a
 * whole is kept apart from a readable one in which a single recipe is bad.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "exchange/command_fixture.h"
#include "exchange/import_formats.h"
#include "exchange/json_record.h"

namespace {

// Comparing the encoded form covers what the book would store for the whole record in one check.
// The string gets its full size first, since the encoder writes through a bare pointer into that
// buffer.
std::string RecordBytes(const RecipeRecord& r) {
  std::string bytes(RecipeRecordSize, '\0');
  EncodeRecipeRecord(r, reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

std::string EntryBytes(const RecipeIndexEntry& e) {
  std::string bytes(RecipeIndexEntrySize, '\0');
  EncodeRecipeIndexEntry(e, reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

// Every odd corner a field can hold: the bytes 0 and 255, box glyphs,
// sixteenths, the first unit, full widths, a blank line inside the steps.
BookRecipe OddRecipe() {
  BookRecipe r;
  r.slot = 42;
  // The length 4 is needed because the text holds a zero byte: built from the literal alone, the
  // string would end after "A".
  r.entry.Category = std::string("A\0B\xFF", 4);
  r.entry.Title = "\xC9\xCD\xBB SEVENTEEN CHARS ";  // 20 bytes, a blank at the end
  r.entry.ServingSize = "12";
  r.entry.DataDisk = -3;
  r.entry.RecordNumber = 42;
  r.record.Ingredients[0] = Ingredient("999", '9', 'X', 1, std::string(26, '\xDB'));
  // Unit 55 here and unit 1 in the first ingredient are the two ends of the range the reader
  // accepts.
  r.record.Ingredients[4] = Ingredient("", '0', '1', 55, "QUANTITY LEFT EMPTY");
  r.record.Ingredients[19] = Ingredient("0", '1', '9', 54, "\x80\x81\x9B\xE0");
  r.record.Instructions[0] = std::string(77, '~');
  r.record.Instructions[2] = "  leading blanks and trailing  ";
  r.record.Instructions[9] = "\x01\x02\x7F";
  return r;
}

TEST(BookJson, EveryByteOfEntryAndRecordComesBack) {
  const BookRecipe original = OddRecipe();
  BookRecipe plain;
  plain.slot = 1;
  plain.entry.Title = "PLAIN";
  const std::string text = WriteBookJson({original, plain});
  BookJsonResult read = ReadBookJson(text, "book.json");
  ASSERT_TRUE(read.readable);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  ASSERT_EQ(read.recipes.size(), 2u);
  EXPECT_EQ(read.recipes[0].slot, 42);
  EXPECT_EQ(EntryBytes(read.recipes[0].entry), EntryBytes(original.entry));
  EXPECT_EQ(RecordBytes(read.recipes[0].record), RecordBytes(original.record));
  EXPECT_EQ(EntryBytes(read.recipes[1].entry), EntryBytes(plain.entry));
  EXPECT_EQ(RecordBytes(read.recipes[1].record), RecordBytes(plain.record));
  EXPECT_EQ(read.recipes[0].line, 4);  // where its object opens
  EXPECT_TRUE(LooksLikeBookJson(text));
}

// Read as the import command reads any file: the format found, then its reader.
TEST(BookJson, TheImportersViewCarriesTheExactEntryAndRecord) {
  const BookRecipe original = OddRecipe();
  const std::string text = WriteBookJson({original});
  ASSERT_EQ(DetectFormat("x.json", text), ImportFormat::BookJson);
  ImportedFile file = ReadRecipes(ImportFormat::BookJson, text, "x.json");
  ASSERT_EQ(file.Error, "");
  ASSERT_EQ(file.Recipes.size(), 1u);
  const ImportedRecipe& in = file.Recipes[0];
  // Both must be present before they are dereferenced below. They carry the stored bytes beside
  // the UTF-8 text, which alone cannot give every byte back.
  ASSERT_TRUE(in.ExactEntry && in.ExactRecord);
  EXPECT_EQ(EntryBytes(*in.ExactEntry), EntryBytes(original.entry));
  EXPECT_EQ(RecordBytes(*in.ExactRecord), RecordBytes(original.record));
  // A reader's text is UTF-8, as every other reader gives it: the glyphs.
  EXPECT_EQ(in.Title, "\u2554\u2550\u2557 SEVENTEEN CHARS ");
  // The bytes A, 0, B, 255 read as "A", a blank, "B" and a no-break space. The zero byte looks
  // like an ordinary blank here, which is why the exact entry is compared as well.
  EXPECT_EQ(in.Category, "A B\u00A0");
  EXPECT_EQ(in.Yield, "12");
  EXPECT_EQ(in.SourceFile, "x.json");
  EXPECT_EQ(in.SourceLine, 4);
}

// One recipe document with a field replaced, for the damaged cases below.
std::string WithField(const std::string& from, const std::string& to) {
  BookRecipe r;
  r.slot = 1;
  r.entry.Title = "SOUP";
  r.record.Ingredients[0] = Ingredient("1", '0', '1', 17, "STOCK");
  std::string text = WriteBookJson({r});
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // Only the first match is replaced. If the writer's layout changes and the text is not found,
  // replace throws std::out_of_range after the failed expectation, so a case cannot pass on an
  // undamaged document.
  return text.replace(at, from.size(), to);
}

TEST(BookJson, DamagedDocumentsAreRefusedWithFileAndLine) {
  struct Case {
    const char* what;
    std::string text;
    bool readable;
    std::string error;
  } cases[] = {
      {"empty", "", false, "f.json:1: not readable as JSON"},
      {"binary", std::string("\x7F" "ELF\x01\x00\x00", 7), false, "f.json:1: not readable as JSON"},
      {"a syntax error", "{\n  \"calvorna-recipes\": 1,\n  \"recipes\": [\n    {\"slot\": 1,,\n    }]}\n", false,
       "f.json:4: not readable as JSON"},
      {"a number beyond every range", "{\"calvorna-recipes\": 1,\n \"recipes\": [1E1111111]}", false,
       "f.json:2: not readable as JSON"},
      {"too deep", "{\"calvorna-recipes\": 1, \"recipes\": " + std::string(100000, '[') , false,
       "f.json:1: nested deeper than recipes go"},
      {"another document", "{\"recipes\": []}", false, "f.json:1: not a calvorna recipes document"},
      {"a later version", WithField("\"calvorna-recipes\": 1", "\"calvorna-recipes\": 2"), false,
       "f.json:1: a version of the form this program does not know"},
      {"title too long", WithField("\"SOUP\"", "\"TWENTY-ONE CHARACTERS\""), true,
       "f.json:4: recipe 1: title is longer than 20 characters"},
      {"no glyph", WithField("\"SOUP\"", "\"SOUP \\ud83c\\udf72\""), true,
       "f.json:4: recipe 1: title holds a character the book cannot store"},
      {"unit 0", WithField("\"unit\": 17", "\"unit\": 0"), true, "f.json:4: recipe 1: unit is not in 1 to 55"},
      {"denominator 0", WithField("\"denominator\": \"1\"", "\"denominator\": \"0\""), true,
       "f.json:4: recipe 1: denominator is not one of 123456789X"},
      {"a number as text", WithField("\"servingSize\": \"0\"", "\"servingSize\": 4"), true,
       "f.json:4: recipe 1: servingSize is missing or not text"},
      {"no title", WithField("\"title\": \"SOUP\",", ""), true, "f.json:4: recipe 1: title is missing or not text"},
      {"a step that is not text", WithField("\"instructions\": [\n        \"\"", "\"instructions\": [\n        7"),
       true, "f.json:4: recipe 1: an instruction line is not text"},
  };
  for (const Case& c : cases) {
    BookJsonResult read = ReadBookJson(c.text, "f.json");
    EXPECT_EQ(read.readable, c.readable) << c.what;
    EXPECT_TRUE(read.recipes.empty()) << c.what;
    // Exactly one error is expected, even where a document is cut off deep inside nested brackets.
    // This check must stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(read.errors.size(), 1u) << c.what;
    EXPECT_EQ(read.errors[0], c.error) << c.what;
  }
}

TEST(BookJson, ADamagedRecipeIsLeftOutAndTheOthersKept) {
  BookRecipe a, b;
  a.slot = 1;
  a.entry.Title = "FIRST";
  b.slot = 2;
  b.entry.Title = "SECOND";
  std::string text = WriteBookJson({a, b});
  // The 7 counts the five letters of FIRST and its two quotes. The new title has 21 characters,
  // one more than the 20 a title may hold.
  text.replace(text.find("\"FIRST\""), 7, "\"" + std::string(21, 'F') + "\"");
  BookJsonResult read = ReadBookJson(text, "f.json");
  ASSERT_EQ(read.recipes.size(), 1u);
  EXPECT_EQ(read.recipes[0].entry.Title, "SECOND");
  ASSERT_EQ(read.errors.size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // wording of the reason open.
  EXPECT_EQ(read.errors[0].rfind("f.json:4: recipe 1: ", 0), 0u) << read.errors[0];
}

TEST(BookJson, MoreLinesThanTheRecordHoldsAreRefused) {
  BookRecipe r;
  r.slot = 1;
  std::string text = WriteBookJson({r});
  // The 17 is the length of the searched text, so the insertion point lies just behind the opening
  // bracket.
  size_t at = text.find("\"instructions\": [") + 17;
  // An empty recipe is still written with all ten of its instruction lines, so this one makes
  // eleven.
  text.insert(at, "\"one more\",");
  BookJsonResult read = ReadBookJson(text, "f.json");
  ASSERT_EQ(read.errors.size(), 1u);
  EXPECT_EQ(read.errors[0], "f.json:4: recipe 1: instructions has more than 10 lines");
}

}  // namespace
