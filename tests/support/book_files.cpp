/*
 * Builds the bytes of the book's files and of the configuration by running filled records through
 * the encoders, so that tests can write whole files without saving from the program. The other
 * helpers fill the index and the recipe records that go into those encoders. Slots and record
 * numbers count from 1, the arrays behind them from 0.
 */
#include "support/book_files.h"

#include "common/config_record.h"

namespace {

// The encoder receives only a pointer, so size must be the full length of its record or it writes
// past the string.
template <typename T>
std::string Encoded(const T& value, int size, void (*encode)(const T&, uint8_t*)) {
  std::string bytes(static_cast<size_t>(size), '\0');
  encode(value, reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

}  // namespace

std::string IndexFileBytes(const RecipeIndexRecord& index) {
  return Encoded(index, RecipeIndexRecordSize, EncodeRecipeIndexRecord);
}

// Records follow each other without header or gap, so record n starts at (n - 1) *
// RecipeRecordSize.
std::string DataFileBytes(std::span<const RecipeRecord> records) {
  std::string bytes;
  for (const RecipeRecord& r : records) bytes += Encoded(r, RecipeRecordSize, EncodeRecipeRecord);
  return bytes;
}

std::string PlanFileBytes(const MealPlanRecord& plan) { return Encoded(plan, MealPlanRecordSize, EncodeMealPlanRecord); }

std::string GlossaryFileBytes(const GlossaryRecord& glossary) {
  return Encoded(glossary, GlossaryRecordSize, EncodeGlossaryRecord);
}

RecipeIndexRecord EmptyIndex() {
  RecipeIndexRecord empty;
  for (int n = 1; n <= RecipeSlots; ++n) empty.Slots[n - 1].RecordNumber = static_cast<int16_t>(n);
  return empty;
}

IngredientLine Ingredient(const std::string& whole, char num, char den, int16_t unit, const std::string& name) {
  IngredientLine line;
  line.Quantity = whole;
  line.Numerator = num;
  line.Denominator = den;
  line.Unit = unit;
  line.Name = name;
  return line;
}

// Slot 5 fills Slots[4] and records[4], so records must already reach that far. The entry's disk
// and record number are left as they were, which is why the index should start out from
// EmptyIndex. Neither lines nor steps are checked against the room in the record. The returned
// reference lasts until the vector is resized.
RecipeRecord& PutRecipe(RecipeIndexRecord& index, std::vector<RecipeRecord>& records, int slot,
                        const std::string& category, const std::string& title, const std::string& serves,
                        std::initializer_list<IngredientLine> lines, std::initializer_list<std::string> steps) {
  RecipeIndexEntry& e = index.Slots[slot - 1];
  e.Category = category;
  e.Title = title;
  e.ServingSize = serves;
  RecipeRecord& r = records[slot - 1];
  r = RecipeRecord{};
  int k = 0;
  for (const IngredientLine& line : lines) r.Ingredients[k++] = line;
  k = 0;
  for (const std::string& step : steps) r.Instructions[k++] = step;
  return r;
}

std::string HardDiskConfigBytes() {
  // Everything but the directory keeps the defaults of ConfigRecord.
  ConfigRecord config;
  config.InstallDir = "CALVORNA";
  std::string cfg(ConfigRecordSize, '\0');
  EncodeConfigRecord(config, reinterpret_cast<uint8_t*>(cfg.data()));
  return cfg;
}
