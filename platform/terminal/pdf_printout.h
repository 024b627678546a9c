// Printed bytes as PDF pages: 66 lines of 80 columns a page, as on fan-fold
// paper at 10 characters and 6 lines to the inch; a form feed starts a new
// page, a line longer than 80 columns goes on in the next line. Bytes are
// code page 437, drawn in a monospace font found through fontconfig.
#pragma once
#include <string>
#include <vector>

constexpr int PdfPageLines = 66;
constexpr int PdfPageColumns = 80;

// The pages as Unicode text (UTF-8), one string per line, trailing blanks cut.
// Line feed ends a line, carriage return goes back to column 1, a tab moves
// to the next multiple of 8; other control bytes print nothing.
std::vector<std::vector<std::string>> PdfPages(const std::string& bytes);

// Writes all the bytes as one PDF at path, through a temporary file renamed
// over it, so a failure leaves the old file as it was. False on failure.
bool WritePdf(const std::string& bytes, const std::string& path);
