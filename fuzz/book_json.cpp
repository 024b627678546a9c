// Our JSON form of recipes: any input is refused or read, never a crash; a
// recipe that was read, written again and read back holds the same bytes,
// and each problem names the file and a line.
#include <cstring>
#include <string>

#include "exchange/json_record.h"
#include "fuzz_input.h"

namespace {

std::string EntryBytes(const RecipeIndexEntry& e) {
  std::string b(RecipeIndexEntrySize, '\0');
  EncodeRecipeIndexEntry(e, reinterpret_cast<uint8_t*>(b.data()));
  return b;
}

std::string RecordBytes(const RecipeRecord& r) {
  std::string b(RecipeRecordSize, '\0');
  EncodeRecipeRecord(r, reinterpret_cast<uint8_t*>(b.data()));
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const BookJsonResult read = ReadBookJson(text, "in.json");
  for (const std::string& e : read.errors) FUZZ_CHECK(e.rfind("in.json:", 0) == 0);
  if (!read.readable) FUZZ_CHECK(read.recipes.empty());
  if (read.recipes.empty()) return 0;
  const BookJsonResult again = ReadBookJson(WriteBookJson(read.recipes), "again.json");
  FUZZ_CHECK(again.errors.empty());
  FUZZ_CHECK(again.recipes.size() == read.recipes.size());
  for (size_t i = 0; i < read.recipes.size(); ++i) {
    FUZZ_CHECK(again.recipes[i].slot == read.recipes[i].slot);
    FUZZ_CHECK(EntryBytes(again.recipes[i].entry) == EntryBytes(read.recipes[i].entry));
    FUZZ_CHECK(RecordBytes(again.recipes[i].record) == RecordBytes(read.recipes[i].record));
  }
  return 0;
}
