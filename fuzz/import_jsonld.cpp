// Web pages and JSON documents: any bytes read without a crash, as a page
// and as JSON, and every recipe found converts into fields the book can hold.
#include "exchange/jsonld_read.h"
#include "import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckConverted(ReadRecipePage(text, "fuzz.html"));
  CheckConverted(ReadJsonLd(text, "fuzz.json"));
  return 0;
}
