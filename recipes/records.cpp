/*
 * Translates recipes, index entries and glossary terms between structs and fixed byte layouts. The
 * codecs are nested: a whole record loops over its lines or entries and hands each one a pointer
 * to its own offset. Encoder and decoder of a pair repeat the same literal offsets, so a layout
 * change must be made in both. The assertions at the end tie the field widths to the size
 * constants.
 */
#include "recipes/records.h"

bool IsEmptySlot(const RecipeIndexEntry& entry) {
  return entry.Category == "NONAME" && entry.Title == "NONAME";
}

// --- Ingredient line: 0 quantity, 4 numerator, 5 denominator, 6 unit, 8 name ---

void EncodeIngredientLine(const IngredientLine& line, uint8_t* out) {
  // A LenString takes one length byte plus its capacity: 3 characters fill bytes 0 to 3, so the
  // numerator follows at 4. The name at 8 takes 27 bytes and ends the line at 35.
  PutLenString(out, 3, line.Quantity);
  out[4] = static_cast<uint8_t>(line.Numerator);
  out[5] = static_cast<uint8_t>(line.Denominator);
  PutInt16(out + 6, line.Unit);
  PutLenString(out + 8, 26, line.Name);
}

IngredientLine DecodeIngredientLine(const uint8_t* in) {
  IngredientLine line;
  // A zero length byte gives an empty text here, not the default "0"; DecimalValue counts both as
  // 0.
  line.Quantity = GetLenString(in, 3);
  char numerator = static_cast<char>(in[4]);
  char denominator = static_cast<char>(in[5]);
  line.Numerator = (numerator >= '0' && numerator <= '9') ? numerator : '0';
  bool digit = denominator >= '1' && denominator <= '9';
  line.Denominator = (digit || denominator == 'X') ? denominator : '1';
  int16_t unit = GetInt16(in + 6);
  // A stored 0 or 56 becomes 55, so the unit stays within 1 to 55 for table lookups.
  line.Unit = (unit >= 1 && unit <= NoUnit) ? unit : NoUnit;
  line.Name = GetLenString(in + 8, 26);
  return line;
}

// --- Recipe record: 20 lines of 35 bytes, then 10 instruction lines of 78 ---

void EncodeRecipeRecord(const RecipeRecord& record, uint8_t* out) {
  for (int k = 0; k < IngredientLines; ++k) EncodeIngredientLine(record.Ingredients[k], out + 35 * k);
  // The last instruction starts at 700 + 78 x 9 = 1402 and ends at 1480, the record's size.
  for (int k = 0; k < InstructionLines; ++k) PutLenString(out + 700 + 78 * k, 77, record.Instructions[k]);
}

RecipeRecord DecodeRecipeRecord(const uint8_t* in) {
  RecipeRecord record;
  for (int k = 0; k < IngredientLines; ++k) record.Ingredients[k] = DecodeIngredientLine(in + 35 * k);
  for (int k = 0; k < InstructionLines; ++k) record.Instructions[k] = GetLenString(in + 700 + 78 * k, 77);
  return record;
}

// --- Index entry: 0 category, 21 title, 42 disk, 44 serving size, 47 record ---

void EncodeRecipeIndexEntry(const RecipeIndexEntry& entry, uint8_t* out) {
  // Fields are packed without padding, so the record number sits at the odd offset 47, right after
  // the three bytes of the serving size.
  PutLenString(out, 20, entry.Category);
  PutLenString(out + 21, 20, entry.Title);
  PutInt16(out + 42, entry.DataDisk);
  PutLenString(out + 44, 2, entry.ServingSize);
  PutInt16(out + 47, entry.RecordNumber);
}

RecipeIndexEntry DecodeRecipeIndexEntry(const uint8_t* in) {
  RecipeIndexEntry entry;
  entry.Category = GetLenString(in, 20);
  entry.Title = GetLenString(in + 21, 20);
  entry.DataDisk = GetInt16(in + 42);
  entry.ServingSize = GetLenString(in + 44, 2);
  entry.RecordNumber = GetInt16(in + 47);
  return entry;
}

// --- Index record: reserved word, then 99 entries of 49 bytes ---

void EncodeRecipeIndexRecord(const RecipeIndexRecord& record, uint8_t* out) {
  PutWord(out, record.Reserved);
  // Slot 99 is n = 98: it starts at 2 + 49 x 98 = 4804 and ends at 4853.
  for (int n = 0; n < RecipeSlots; ++n) EncodeRecipeIndexEntry(record.Slots[n], out + 2 + 49 * n);
}

RecipeIndexRecord DecodeRecipeIndexRecord(const uint8_t* in) {
  RecipeIndexRecord record;
  record.Reserved = GetWord(in);
  for (int n = 0; n < RecipeSlots; ++n) record.Slots[n] = DecodeRecipeIndexEntry(in + 2 + 49 * n);
  return record;
}

// --- Glossary: 66 entries of a 22-character term and three 50-character lines ---

void EncodeGlossaryEntry(const GlossaryEntry& entry, uint8_t* out) {
  // Each offset is the sum of the widths before it: 23 for the term, then 51 for each line, giving
  // 23, 74, 125 and the end at 176.
  PutLenString(out, 22, entry.Term);
  PutLenString(out + 23, 50, entry.Line1);
  PutLenString(out + 74, 50, entry.Line2);
  PutLenString(out + 125, 50, entry.Line3);
}

GlossaryEntry DecodeGlossaryEntry(const uint8_t* in) {
  GlossaryEntry entry;
  entry.Term = GetLenString(in, 22);
  entry.Line1 = GetLenString(in + 23, 50);
  entry.Line2 = GetLenString(in + 74, 50);
  entry.Line3 = GetLenString(in + 125, 50);
  return entry;
}

void EncodeGlossaryRecord(const GlossaryRecord& record, uint8_t* out) {
  for (int n = 0; n < GlossaryEntries; ++n) EncodeGlossaryEntry(record.Entries[n], out + 176 * n);
}

GlossaryRecord DecodeGlossaryRecord(const uint8_t* in) {
  GlossaryRecord record;
  for (int n = 0; n < GlossaryEntries; ++n) record.Entries[n] = DecodeGlossaryEntry(in + 176 * n);
  return record;
}

// These check the widths only. Changing a size constant without its field widths stops the build,
// but the offsets written in the codecs must be kept in step by hand.
static_assert(4 + 1 + 1 + 2 + 27 == IngredientLineSize);
static_assert(IngredientLines * IngredientLineSize + InstructionLines * 78 == RecipeRecordSize);
static_assert(21 + 21 + 2 + 3 + 2 == RecipeIndexEntrySize);
static_assert(2 + RecipeSlots * RecipeIndexEntrySize == RecipeIndexRecordSize);
static_assert(23 + 3 * 51 == GlossaryEntrySize);
static_assert(GlossaryEntries * GlossaryEntrySize == GlossaryRecordSize);
