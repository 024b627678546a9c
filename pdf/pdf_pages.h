// Printed bytes as pages: 66 lines of 80 columns a page, as on fan-fold
// paper at 10 characters and 6 lines to the inch; a form feed starts a new
// page, a line longer than 80 columns goes on in the next line. Bytes are
// code page 437; the pages hold Unicode text (UTF-8), one string per line,
// trailing blanks cut. Line feed ends a line, carriage return goes back to
// column 1, a tab moves to the next multiple of 8; other control bytes print
// nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int PdfPageLines = 66;
constexpr int PdfPageColumns = 80;

using PdfPage = std::vector<std::string>;

// Where the paper is after the bytes so far: the pages that came out, and the
// page and line under the print head. Kept for a whole run, so a job that
// did not end its page is continued by the next one, as on paper.
struct PageBuilder {
  std::vector<PdfPage> pages;  // finished pages
  PdfPage page;                // the page in progress
  std::u32string line;         // the line in progress
  size_t col = 0;
  bool lineStarted = false;
  bool brokeByItself = false;  // the last page filled up without a form feed
};

namespace pdf_pages {
void Feed(PageBuilder& b, uint8_t byte);
// The page in progress as it would come out now (empty when nothing is on it).
PdfPage PendingPage(const PageBuilder& b);
}  // namespace pdf_pages

// All pages of these bytes, the last one even without a form feed.
std::vector<PdfPage> PdfPages(const std::string& bytes);
