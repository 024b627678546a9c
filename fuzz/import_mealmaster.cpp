// Meal-Master files: no more recipes than header lines, and every recipe
// found converts into fields the book can hold.
#include <cctype>
#include <string>

#include "exchange/mealmaster_read.h"
#include "fuzz_input.h"
#include "import_checks.h"

namespace {

// Mentions of the program's name, in any case: every header line has one.
size_t Headers(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t count = 0;
  for (size_t at = text.find("meal-master"); at != std::string::npos; at = text.find("meal-master", at + 1)) ++count;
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
