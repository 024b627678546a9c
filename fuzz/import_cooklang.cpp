// Cooklang files: every recipe found converts into fields the book can hold.
#include <string>

#include "exchange/cooklang_read.h"
#include "fuzz_input.h"
#include "import_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto copy = ExactCopy(data, size);
  const std::string text(reinterpret_cast<const char*>(copy.get()), size);
  CheckImported(ReadCooklang(text, "fuzz.cook"), "fuzz.cook");
  return 0;
}
