// Byte-level checks of every record codec against fixtures built by hand at
// the documented offsets, and the readings of damaged bytes.
#include <gtest/gtest.h>

#include <string>

#include "planner/meal_plan.h"
#include "recipes/records.h"
#include "support/hand_records.h"

namespace {

// A cleared ingredient line: "0", '0', '1', unit 55, no name.
void ClearedLine(Bytes& b, size_t at) {
  // The quantity is a length byte and up to three characters, bytes 0 to 3, so the fraction digits
  // follow at bytes 4 and 5 and the unit word at 6.
  Str(b, at, "0");
  b[at + 4] = '0';
  b[at + 5] = '1';
  Word(b, at + 6, 55);
}

// The name's length byte sits at 8 with room for 26 characters after it, which closes the 35-byte
// line.
TEST(RecordCodecs, IngredientLineFieldsSitAtTheirOffsets) {
  Bytes fix(IngredientLineSize, 0);
  Str(fix, 0, "12");
  fix[4] = '3';
  fix[5] = 'X';
  Word(fix, 6, 17);
  Str(fix, 8, "ALL PURPOSE FLOUR");

  IngredientLine line = DecodeIngredientLine(fix.data());
  EXPECT_EQ(line.Quantity, "12");
  EXPECT_EQ(line.Numerator, '3');
  EXPECT_EQ(line.Denominator, 'X');
  EXPECT_EQ(line.Unit, 17);
  EXPECT_EQ(line.Name, "ALL PURPOSE FLOUR");
  // Encoding is compared over the whole buffer, so a field written one byte off, or stray bytes
  // behind a short string, fails here even if decoding agreed.
  EXPECT_EQ(Encoded(EncodeIngredientLine, line, IngredientLineSize), fix);
}

TEST(RecordCodecs, RecipeRecordPlacesLinesAndInstructions) {
  Bytes fix(RecipeRecordSize, 0);
  // The lines must be cleared before the test writes its own. Left as zero bytes they would decode
  // to unit 55 and fraction '0' over '1', and encoding those would no longer match the fixture.
  for (int k = 0; k < 20; ++k) ClearedLine(fix, 35 * k);
  Str(fix, 0, "2");
  Str(fix, 8, "EGGS");
  Str(fix, 35 * 19, "999");  // line 20 at 665
  Str(fix, 35 * 19 + 8, "LAST LINE");
  Str(fix, 700, "BEAT THE EGGS.");
  // A full instruction is a length byte plus 77 characters, 78 bytes, so the tenth runs from 1402
  // to the end of the record at 1480.
  Str(fix, 700 + 78 * 9, std::string(77, 'Z'));  // line 10 at 1402, full

  RecipeRecord r = DecodeRecipeRecord(fix.data());
  EXPECT_EQ(r.Ingredients[0].Name, "EGGS");
  EXPECT_EQ(r.Ingredients[0].Quantity, "2");
  EXPECT_EQ(r.Ingredients[19].Quantity, "999");
  EXPECT_EQ(r.Ingredients[19].Name, "LAST LINE");
  EXPECT_EQ(r.Ingredients[10].Unit, 55);
  EXPECT_EQ(r.Instructions[0], "BEAT THE EGGS.");
  EXPECT_EQ(r.Instructions[9], std::string(77, 'Z'));
  EXPECT_EQ(r.Instructions[5], "");
  EXPECT_EQ(Encoded(EncodeRecipeRecord, r, RecipeRecordSize), fix);
  // A default record is the cleared record.
  Bytes cleared(RecipeRecordSize, 0);
  for (int k = 0; k < 20; ++k) ClearedLine(cleared, 35 * k);
  EXPECT_EQ(Encoded(EncodeRecipeRecord, RecipeRecord{}, RecipeRecordSize), cleared);
}

TEST(RecordCodecs, IndexRecordKeepsReservedWordAndSlots) {
  Bytes fix(RecipeIndexRecordSize, 0);
  // The word has no meaning to the test beyond being nonzero: decoding must keep it and encoding
  // must put it back.
  Word(fix, 0, 0xBEEF);
  // A slot takes 49 bytes: category at 0, title at 21, data disk at 42, serving size at 44, record
  // number at 47. Numbering the records n + 1 gives each slot a different value, so a wrong step
  // shows up, as in slot 41 below.
  for (int n = 0; n < 99; ++n) {
    size_t at = 2 + 49 * n;
    Str(fix, at, "NONAME");
    Str(fix, at + 21, "NONAME");
    Word(fix, at + 42, 1);
    Str(fix, at + 44, "0");
    Word(fix, at + 47, static_cast<uint16_t>(n + 1));
  }
  size_t last = 2 + 49 * 98;  // slot 99 at 4804
  Str(fix, last, "DESSERTS");
  Str(fix, last + 21, "APPLE PIE");
  Word(fix, last + 42, 0xFFFF);  // -1
  Str(fix, last + 44, "12");
  // The two bytes differ, so reading them in the wrong order would give 0x0201 instead.
  Word(fix, last + 47, 0x0102);

  RecipeIndexRecord index = DecodeRecipeIndexRecord(fix.data());
  EXPECT_EQ(index.Reserved, 0xBEEF);
  EXPECT_TRUE(IsEmptySlot(index.Slots[0]));
  EXPECT_EQ(index.Slots[40].RecordNumber, 41);
  const RecipeIndexEntry& e = index.Slots[98];
  EXPECT_EQ(e.Category, "DESSERTS");
  EXPECT_EQ(e.Title, "APPLE PIE");
  EXPECT_EQ(e.DataDisk, -1);
  EXPECT_EQ(e.ServingSize, "12");
  EXPECT_EQ(e.RecordNumber, 0x0102);
  EXPECT_FALSE(IsEmptySlot(e));
  EXPECT_EQ(Encoded(EncodeRecipeIndexRecord, index, RecipeIndexRecordSize), fix);
}

// An entry is a 22-character term and three 50-character lines, each behind a length byte: 23 + 3
// * 51 = 176. The term and third line of the last entry are filled to capacity, so a field cut
// short or running into its neighbour is caught.
TEST(RecordCodecs, GlossaryEntriesSitAt176ByteSteps) {
  Bytes fix(GlossaryRecordSize, 0);
  size_t last = 176 * 65;  // entry 66
  Str(fix, last, std::string(22, 'T'));
  Str(fix, last + 23, "ONE");
  Str(fix, last + 74, "");
  Str(fix, last + 125, std::string(50, '3'));
  Str(fix, 0, "BASTE");

  GlossaryRecord g = DecodeGlossaryRecord(fix.data());
  EXPECT_EQ(g.Entries[0].Term, "BASTE");
  EXPECT_EQ(g.Entries[65].Term, std::string(22, 'T'));
  EXPECT_EQ(g.Entries[65].Line1, "ONE");
  EXPECT_EQ(g.Entries[65].Line2, "");
  EXPECT_EQ(g.Entries[65].Line3, std::string(50, '3'));
  EXPECT_EQ(Encoded(EncodeGlossaryRecord, g, GlossaryRecordSize), fix);
}

TEST(RecordCodecs, MealPlanRecordFields) {
  Bytes fix(MealPlanRecordSize, 0);
  // Month code 13 is a valid value of its own and keeps day 29, where the date cases further down
  // bring 29 in month 2 of 1993 back to 28.
  Word(fix, 0, 13);
  Word(fix, 2, 1996);
  Word(fix, 4, 29);
  // Each entry needs multiplier 1 in its low byte, because a stored 0 decodes as 1 and the round
  // trip would then differ from the fixture. A day is twelve entries of six bytes, hence the step
  // of 72.
  for (int d = 0; d < 31; ++d)
    for (int m = 0; m < 12; ++m) fix[6 + 72 * d + 6 * m + 2] = 1;  // (0, 1)
  size_t first = 6;                  // day 1, entry 1
  size_t last = 6 + 72 * 30 + 6 * 11;  // day 31, entry 12: 2232
  Word(fix, first, 7);
  // 200 is the largest multiplier that decoding keeps, and it sets the top bit of its byte: read
  // as a signed byte it would come out as -56.
  fix[first + 2] = 0xC8;  // 200
  Word(fix, last, 99);
  fix[last + 2] = 3;
  Word(fix, 6 + 72 * 1 + 6 * 4, 42);  // day 2, entry 5 (first lunch)

  MealPlanRecord p = DecodeMealPlanRecord(fix.data());
  EXPECT_EQ(p.MonthCode, 13);
  EXPECT_EQ(p.Year, 1996);
  EXPECT_EQ(p.CurrentDay, 29);
  EXPECT_EQ(p.Entries[0][0].Slot, 7);
  EXPECT_EQ(p.Entries[0][0].Multiplier, 200);
  EXPECT_EQ(p.Entries[30][11].Slot, 99);
  EXPECT_EQ(p.Entries[30][11].Multiplier, 3);
  EXPECT_EQ(p.Entries[1][4].Slot, 42);
  // The entry just before the one written stays empty, so day and meal are not off by one.
  EXPECT_EQ(p.Entries[1][3].Slot, 0);
  EXPECT_EQ(Encoded(EncodeMealPlanRecord, p, MealPlanRecordSize), fix);
}

// The slot takes the first two bytes and the multiplier the next four, low byte first, so 150
// lands in byte 2 with three zero bytes after it.
TEST(RecordCodecs, MultiplierIsFourBytesLittleEndian) {
  MealEntry e{5, 150};
  Bytes out = Encoded(EncodeMealEntry, e, MealEntrySize);
  EXPECT_EQ(out, (Bytes{5, 0, 150, 0, 0, 0}));
}

// --- Damaged bytes ---

TEST(DamagedRecords, LengthByteBeyondCapacityReadsOnlyTheField) {
  Bytes fix(IngredientLineSize, 0);
  fix[0] = 200;  // quantity claims 200 characters in a 3-character field
  fix[1] = '1';
  fix[2] = '2';
  fix[3] = '3';
  fix[4] = '5';
  fix[5] = '8';
  Word(fix, 6, 17);
  fix[8] = 255;
  // Filling through byte 34 gives the name its full 26 characters. The claimed 255 must be cut to
  // that, or decoding would read past the buffer.
  std::memset(&fix[9], 'N', 26);

  IngredientLine line = DecodeIngredientLine(fix.data());
  EXPECT_EQ(line.Quantity, "123");
  EXPECT_EQ(line.Numerator, '5');
  EXPECT_EQ(line.Name, std::string(26, 'N'));

  // The same rule in an index entry: a length of 9 is cut to 2, so the record number at 47 is not
  // taken for text.
  Bytes idx(RecipeIndexEntrySize, 0);
  idx[44] = 9;  // serving size LenString(2)
  idx[45] = '4';
  idx[46] = '2';
  Word(idx, 47, 5);
  RecipeIndexEntry entry = DecodeRecipeIndexEntry(idx.data());
  EXPECT_EQ(entry.ServingSize, "42");
  EXPECT_EQ(entry.RecordNumber, 5);
}

TEST(DamagedRecords, UnitAndFractionOutsideTheirRangesReadAsHarmlessValues) {
  struct Case {
    int16_t unit;
    uint8_t num, den;
    int16_t wantUnit;
    char wantNum, wantDen;
  };
  // Units 1 to 55 stand and the others read as 55. A numerator that is no digit reads as '0'; a
  // denominator that is neither a digit nor a capital 'X' reads as '1', while '0' stands as a
  // denominator. The characters '/' and ':' are the direct neighbours of '0' and '9' in ASCII, so
  // they test both edges of the digit range.
  const Case cases[] = {
      {1, '0', '1', 1, '0', '1'},       {55, '9', '9', 55, '9', '9'},  {17, '1', 'X', 17, '1', 'X'},
      {0, '0', '0', 55, '0', '0'},      {56, 'A', '1', 55, '0', '1'},  {-1, 0, 0, 55, '0', '1'},
      {300, '/', ':', 55, '0', '1'},    {-32768, '5', 'x', 55, '5', '1'},
  };
  for (const Case& c : cases) {
    Bytes fix(IngredientLineSize, 0);
    Word(fix, 6, static_cast<uint16_t>(c.unit));
    fix[4] = c.num;
    fix[5] = c.den;
    IngredientLine line = DecodeIngredientLine(fix.data());
    EXPECT_EQ(line.Unit, c.wantUnit) << "unit " << c.unit;
    // The cast prints a number; a uint8_t would be streamed as a character, unreadable for a zero
    // byte.
    EXPECT_EQ(line.Numerator, c.wantNum) << "numerator " << int(c.num);
    EXPECT_EQ(line.Denominator, c.wantDen) << "denominator " << int(c.den);
  }
}

TEST(DamagedRecords, MealEntriesNamingNoRecipeReadEmpty) {
  struct Case {
    int16_t slot;
    int32_t mult;
    int16_t wantSlot;
    int32_t wantMult;
  };
  // Slots 0 to 99 stand and multipliers are held to 1 through 200. A slot outside its range
  // empties the whole entry, so (100, 5) gives (0, 1) and loses its 5 as well.
  const Case cases[] = {
      {0, 1, 0, 1},     {99, 200, 99, 200}, {1, 0, 1, 1},     {12, -7, 12, 1},
      {12, 201, 12, 200}, {12, 1000000, 12, 200}, {100, 5, 0, 1}, {-1, 5, 0, 1}, {32767, 5, 0, 1},
  };
  for (const Case& c : cases) {
    Bytes fix(MealEntrySize, 0);
    Word(fix, 0, static_cast<uint16_t>(c.slot));
    uint32_t m = static_cast<uint32_t>(c.mult);
    // Splitting the unsigned copy by shifts stores negatives in two's complement whatever the
    // host's byte order: -7 becomes F9 FF FF FF.
    for (int i = 0; i < 4; ++i) fix[2 + i] = (m >> (8 * i)) & 0xFF;
    MealEntry e = DecodeMealEntry(fix.data());
    EXPECT_EQ(e.Slot, c.wantSlot) << "slot " << c.slot << " mult " << c.mult;
    EXPECT_EQ(e.Multiplier, c.wantMult) << "slot " << c.slot << " mult " << c.mult;
  }
}

TEST(DamagedRecords, PlanDateOutsideItsRangesIsBroughtIn) {
  struct Case {
    int16_t month, day, year;
    int16_t wantMonth, wantDay;
  };
  // The month is settled first, then the day is held to that month's length: (-3, 40) becomes
  // month 1 and then day 31, and day 32 of month 6 becomes 30. Days below 1 become 1.
  const Case cases[] = {
      {1, 31, 1992, 1, 31},  {13, 29, 1992, 13, 29}, {2, 29, 1993, 2, 28}, {4, 31, 2000, 4, 30},
      {0, 5, 1992, 1, 5},    {14, 5, 1992, 1, 5},    {-3, 40, 1992, 1, 31}, {6, 0, 1992, 6, 1},
      {6, -9, 1992, 6, 1},   {6, 32, 1800, 6, 30},
  };
  for (const Case& c : cases) {
    Bytes fix(MealPlanRecordSize, 0);
    Word(fix, 0, static_cast<uint16_t>(c.month));
    Word(fix, 2, static_cast<uint16_t>(c.year));
    Word(fix, 4, static_cast<uint16_t>(c.day));
    MealPlanRecord p = DecodeMealPlanRecord(fix.data());
    EXPECT_EQ(p.MonthCode, c.wantMonth) << "month " << c.month << " day " << c.day;
    EXPECT_EQ(p.CurrentDay, c.wantDay) << "month " << c.month << " day " << c.day;
    EXPECT_EQ(p.Year, c.year) << "the year is shown as stored";
  }
}

}  // namespace
