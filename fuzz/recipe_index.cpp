// RECIPE.INX: the reserved word and the serving fields come back as read,
// every text field as its counted bytes, and a second pass changes nothing.
#include <cstring>

#include "fuzz_input.h"
#include "recipes/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = RecordCopy(data, size, RecipeIndexRecordSize);
  const RecipeIndexRecord index = DecodeRecipeIndexRecord(in.get());
  auto out = ExactCopy(in.get(), RecipeIndexRecordSize);
  EncodeRecipeIndexRecord(index, out.get());
  FUZZ_CHECK(out[0] == in[0] && out[1] == in[1]);
  for (int slot = 0; slot < RecipeSlots; ++slot) {
    const uint8_t* a = in.get() + 2 + RecipeIndexEntrySize * slot;
    const uint8_t* b = out.get() + 2 + RecipeIndexEntrySize * slot;
    FUZZ_CHECK(LenStringKept(a, b, 20));       // category
    FUZZ_CHECK(LenStringKept(a + 21, b + 21, 20));  // title
    FUZZ_CHECK(Int16At(a + 42) == Int16At(b + 42));  // data disk, kept as read
    FUZZ_CHECK(LenStringKept(a + 44, b + 44, 2));    // serving size
    FUZZ_CHECK(Int16At(a + 47) == Int16At(b + 47));  // record number
  }
  const RecipeIndexRecord again = DecodeRecipeIndexRecord(out.get());
  auto twice = ExactCopy(out.get(), RecipeIndexRecordSize);
  EncodeRecipeIndexRecord(again, twice.get());
  FUZZ_CHECK(std::memcmp(out.get(), twice.get(), RecipeIndexRecordSize) == 0);
  return 0;
}
