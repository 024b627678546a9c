// JSON-LD, as a JSON document or inside a web page (the first byte chooses):
// every recipe found converts into fields the book can hold.
#include <string>

#include "exchange/jsonld_read.h"
#include "fuzz_input.h"
#include "import_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto copy = ExactCopy(data + 1, size - 1);
  const std::string text(reinterpret_cast<const char*>(copy.get()), size - 1);
  if (data[0] & 1)
    CheckImported(ReadRecipePage(text, "fuzz.html"), "fuzz.html");
  else
    CheckImported(ReadJsonLd(text, "fuzz.json"), "fuzz.json");
  return 0;
}
