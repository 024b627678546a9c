// Meal-Master files: no more recipes than header lines, and every recipe
// found converts into fields the book can hold.
#include <string>

#include "exchange/mealmaster_read.h"
#include "fuzz_input.h"
#include "import_checks.h"

namespace {

size_t Headers(const std::string& text) {
  size_t count = 0;
  for (const char* mark : {"Meal-Master", "MEAL-MASTER", "meal-master"})
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto copy = ExactCopy(data, size);
  const std::string text(reinterpret_cast<const char*>(copy.get()), size);
  const ImportedFile file = ReadMealMaster(text, "fuzz.mmf");
  CheckImported(file, "fuzz.mmf");
  FUZZ_CHECK(file.Recipes.size() <= Headers(text));
  return 0;
}
