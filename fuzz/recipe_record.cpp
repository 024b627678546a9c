// RECIPEn.DAT records: text fields keep their counted bytes, a fraction or
// unit out of range reads as the documented default, valid ones survive, and
// a record that was read whole or in part re-encodes to itself.
#include <cstring>

#include "fuzz_input.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"

namespace {

void CheckLine(const uint8_t* in, const uint8_t* out) {
  FUZZ_CHECK(LenStringKept(in, out, 3));
  const bool numerator = in[4] >= '0' && in[4] <= '9';
  FUZZ_CHECK(out[4] == (numerator ? in[4] : '0'));
  // A stored '0' is kept (damaged data that readers take as no fraction).
  const bool denominator = (in[5] >= '0' && in[5] <= '9') || in[5] == 'X';
  FUZZ_CHECK(out[5] == (denominator ? in[5] : '1'));
  const int16_t unit = Int16At(in + 6);
  FUZZ_CHECK(Int16At(out + 6) == (unit >= 1 && unit <= NoUnit ? unit : NoUnit));
  FUZZ_CHECK(LenStringKept(in + 8, out + 8, 26));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = RecordCopy(data, size, RecipeRecordSize);
  auto out = ExactCopy(in.get(), RecipeRecordSize);
  EncodeRecipeRecord(DecodeRecipeRecord(in.get()), out.get());
  for (int k = 0; k < IngredientLines; ++k) CheckLine(in.get() + IngredientLineSize * k, out.get() + IngredientLineSize * k);
  for (int k = 0; k < InstructionLines; ++k) FUZZ_CHECK(LenStringKept(in.get() + 700 + 78 * k, out.get() + 700 + 78 * k, 77));

  // A short read: only the fields that came whole may show anything.
  const int count = static_cast<int>(size < RecipeRecordSize ? size : RecipeRecordSize);
  const RecipeRecord partial = DecodeReadRecord(in.get(), count);
  auto part = ExactCopy(in.get(), RecipeRecordSize);
  EncodeRecipeRecord(partial, part.get());
  uint8_t emptyLine[IngredientLineSize];
  EncodeIngredientLine(IngredientLine{}, emptyLine);
  for (int k = 0; k < IngredientLines; ++k) {
    const size_t at = static_cast<size_t>(IngredientLineSize) * k;
    const bool whole = IngredientLineSize * (k + 1) <= count;
    FUZZ_CHECK(std::memcmp(part.get() + at, whole ? out.get() + at : emptyLine, IngredientLineSize) == 0);
  }
  for (int k = 0; k < InstructionLines; ++k) {
    const size_t at = 700 + 78 * static_cast<size_t>(k);
    if (700 + 78 * (k + 1) <= count) FUZZ_CHECK(std::memcmp(part.get() + at, out.get() + at, 78) == 0);
    else FUZZ_CHECK(part[at] == 0);
  }
  auto again = ExactCopy(part.get(), RecipeRecordSize);
  EncodeRecipeRecord(DecodeRecipeRecord(part.get()), again.get());
  FUZZ_CHECK(std::memcmp(part.get(), again.get(), RecipeRecordSize) == 0);
  return 0;
}
