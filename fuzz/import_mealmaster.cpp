// Meal-Master text: any bytes read without a crash, and every recipe found
// converts into fields the book can hold.
#include "exchange/mealmaster_read.h"
#include "import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckConverted(ReadMealMaster(text, "fuzz.mmf"));
  return 0;
}
