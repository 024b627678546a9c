// Which reader a file goes to, and reading it whole with a size limit.
#pragma once
#include <istream>
#include <string>

#include "exchange/import_recipe.h"

enum class ImportFormat { Unknown, MealMaster, Cooklang, JsonLd, Html, BookJson };

// The largest file an import reads: far above any recipe collection a cook
// trades, small enough that a wrong file is refused rather than parsed.
constexpr size_t MaxImportBytes = 16u << 20;

// By content first (a Meal-Master header, our JSON's marker, a JSON or HTML
// document), then by the file's extension (.cook, .mmf/.mm, .html/.htm,
// .json/.jsonld); Cooklang is the fallback for text with @ingredients.
ImportFormat DetectFormat(const std::string& fileName, const std::string& text);
const char* FormatName(ImportFormat format);

// Reads a host file or a stream into `text`; an error message otherwise
// (missing, unreadable, above the limit, or not a regular file: a directory,
// a FIFO or a device is refused without waiting on it; import_input.cpp).
std::string ReadImportFile(const std::string& hostPath, std::string& text);
std::string ReadImportStream(std::istream& in, std::string& text);
// Binary input: a NUL byte in the text.
bool LooksBinary(const std::string& text);

// Runs the reader of the format.
ImportedFile ReadRecipes(ImportFormat format, const std::string& text, const std::string& fileName);
