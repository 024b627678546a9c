#include "support/book_files.h"

namespace {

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

std::string DataFileBytes(std::span<const RecipeRecord> records) {
  std::string bytes;
  for (const RecipeRecord& r : records) bytes += Encoded(r, RecipeRecordSize, EncodeRecipeRecord);
  return bytes;
}

std::string PlanFileBytes(const MealPlanRecord& plan) { return Encoded(plan, MealPlanRecordSize, EncodeMealPlanRecord); }

std::string GlossaryFileBytes(const GlossaryRecord& glossary) {
  return Encoded(glossary, GlossaryRecordSize, EncodeGlossaryRecord);
}
