// The recipe book's binary records and their byte codecs.
//
// Every codec works field by field at fixed offsets, integers little-endian;
// an encoder writes exactly the record's size, a decoder reads exactly it.
//
// Readings of damaged bytes (a decoder never fails and never yields a value
// that would index a table out of bounds):
// - A LenString length byte above the field's capacity counts as the
//   capacity: only the field's own bytes are ever read. Writers fill the bytes
//   after the text with 0 and cut a longer text to the capacity.
// - An ingredient unit outside 1 to 55 reads as 55, the entry for no unit.
// - A fraction numerator that is not '0' to '9' reads as '0'; a denominator
//   that is not '0' to '9' or 'X' reads as '1'. A zero-filled line therefore
//   reads as an empty line. A stored '0' is kept as it is: the editor never
//   writes one, so it is damaged data, and every reader drops the fraction of
//   such a line instead of dividing by it (and saving writes it back unchanged).
// - Data disk and record numbers are kept as read; the storage place rule in
//   recipe_store.h decides what they select.
#pragma once
#include <cstdint>
#include <string>

#include "book/book_files.h"
#include "common/record_bytes.h"

constexpr int IngredientLineSize = 35;
constexpr int RecipeIndexEntrySize = 49;
constexpr int GlossaryEntrySize = 176;
constexpr int GlossaryRecordSize = 11616;

constexpr int IngredientLines = 20;
constexpr int InstructionLines = 10;
constexpr int RecipeSlots = 99;
constexpr int GlossaryEntries = 66;
constexpr int16_t NoUnit = 55;

struct IngredientLine {
  std::string Quantity = "0";  // LenString(3): whole part, "0" when none
  char Numerator = '0';        // '0'..'9'
  char Denominator = '1';      // '1'..'9', or 'X' for sixteenths; '0' read from damaged data
  int16_t Unit = NoUnit;       // 1..55
  std::string Name;            // LenString(26); empty: no ingredient
};

struct RecipeRecord {
  IngredientLine Ingredients[IngredientLines];
  std::string Instructions[InstructionLines];  // LenString(77) each
};

struct RecipeIndexEntry {
  std::string Category = "NONAME";  // LenString(20)
  std::string Title = "NONAME";     // LenString(20)
  int16_t DataDisk = 1;             // 1 -> RECIPE1.DAT, 2 -> RECIPE2.DAT, else RECIPE3.DAT
  std::string ServingSize = "0";    // LenString(2)
  int16_t RecordNumber = 1;         // 1-based record in the data file
};

struct RecipeIndexRecord {
  uint16_t Reserved = 0;  // written back as read, never interpreted
  RecipeIndexEntry Slots[RecipeSlots];  // slot n at Slots[n - 1]
};

struct GlossaryEntry {
  std::string Term;   // LenString(22)
  std::string Line1;  // LenString(50) each
  std::string Line2;
  std::string Line3;
};

struct GlossaryRecord {
  GlossaryEntry Entries[GlossaryEntries];  // entry n at Entries[n - 1]
};

// An empty slot: category and title "NONAME", serving size "0".
bool IsEmptySlot(const RecipeIndexEntry& entry);

void EncodeIngredientLine(const IngredientLine& line, uint8_t* out);
IngredientLine DecodeIngredientLine(const uint8_t* in);
void EncodeRecipeRecord(const RecipeRecord& record, uint8_t* out);
RecipeRecord DecodeRecipeRecord(const uint8_t* in);
void EncodeRecipeIndexEntry(const RecipeIndexEntry& entry, uint8_t* out);
RecipeIndexEntry DecodeRecipeIndexEntry(const uint8_t* in);
void EncodeRecipeIndexRecord(const RecipeIndexRecord& record, uint8_t* out);
RecipeIndexRecord DecodeRecipeIndexRecord(const uint8_t* in);
void EncodeGlossaryEntry(const GlossaryEntry& entry, uint8_t* out);
GlossaryEntry DecodeGlossaryEntry(const uint8_t* in);
void EncodeGlossaryRecord(const GlossaryRecord& record, uint8_t* out);
GlossaryRecord DecodeGlossaryRecord(const uint8_t* in);
