/*
 * Decides which format an input has and passes its text to the matching reader. DetectFormat looks
 * at the content first and turns to the file name only when that settles nothing, so a wrong
 * extension does little harm. ReadRecipes then dispatches on the result. Streams are read here
 * under the size limit.
 */
#include "exchange/import_formats.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "exchange/convert_text.h"
#include "exchange/cooklang_read.h"
#include "exchange/json_record.h"
#include "exchange/jsonld_read.h"
#include "exchange/mealmaster_read.h"

namespace {

std::string Extension(const std::string& fileName) {
  return Lower(std::filesystem::path(fileName).extension().string());
}

// The first character that is not white space (a byte-order mark skipped).
char FirstMark(const std::string& text) {
  size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  // Empty or blank text gives NUL, which matches none of the marks tested for.
  return i < text.size() ? text[i] : '\0';
}

}  // namespace

ImportFormat DetectFormat(const std::string& fileName, const std::string& text) {
  if (HasMealMasterHeader(text)) return ImportFormat::MealMaster;
  char first = FirstMark(text);
  // Text that opens like JSON is settled here, whatever its extension; only the choice between the
  // two JSON forms is left.
  if (first == '{' || first == '[') return LooksLikeBookJson(text) ? ImportFormat::BookJson : ImportFormat::JsonLd;
  if (first == '<') return ImportFormat::Html;
  std::string ext = Extension(fileName);
  if (ext == ".cook") return ImportFormat::Cooklang;
  if (ext == ".mmf" || ext == ".mm" || ext == ".mxp") return ImportFormat::MealMaster;
  if (ext == ".html" || ext == ".htm" || ext == ".xhtml") return ImportFormat::Html;
  if (ext == ".json" || ext == ".jsonld") return ImportFormat::JsonLd;
  // A weak hint, so it comes last: a .txt file with an "@" anywhere is taken for Cooklang.
  if (text.find('@') != std::string::npos || text.find(">>") != std::string::npos) return ImportFormat::Cooklang;
  return ImportFormat::Unknown;
}

const char* FormatName(ImportFormat format) {
  switch (format) {
    case ImportFormat::MealMaster: return "Meal-Master";
    case ImportFormat::Cooklang: return "Cooklang";
    case ImportFormat::JsonLd: return "JSON-LD";
    case ImportFormat::Html: return "web page";
    case ImportFormat::BookJson: return "book JSON";
    case ImportFormat::Unknown: break;
  }
  return "unknown";
}

std::string ReadImportStream(std::istream& in, std::string& text) {
  text.clear();
  char buffer[65536];
  // The last read usually comes up short and fails, yet still delivers bytes. For 70000 bytes the
  // first round gives 65536 and the second 4464, which gcount() keeps from being lost.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each block, so an endless stream ends at most one buffer above the limit.
    if (text.size() > MaxImportBytes) {
      text.clear();
      return "larger than " + std::to_string(MaxImportBytes >> 20) + " MB, not read";
    }
  }
  // Reaching the end also sets the fail state; only bad() means a real read error.
  if (in.bad()) return "cannot be read";
  return {};
}

bool LooksBinary(const std::string& text) { return text.find('\0') != std::string::npos; }

ImportedFile ReadRecipes(ImportFormat format, const std::string& text, const std::string& fileName) {
  switch (format) {
    case ImportFormat::MealMaster: return ReadMealMaster(text, fileName);
    case ImportFormat::Cooklang: return ReadCooklang(text, fileName);
    case ImportFormat::JsonLd: return ReadJsonLd(text, fileName);
    case ImportFormat::Html: return ReadRecipePage(text, fileName);
    case ImportFormat::BookJson: return ReadBookJsonFile(text, fileName);
    case ImportFormat::Unknown: break;
  }
  // An unknown format gives a file with an error and no recipes.
  ImportedFile file;
  file.Error = "not a recipe format this program reads (Meal-Master, Cooklang, JSON-LD, a web page or book JSON)";
  return file;
}
