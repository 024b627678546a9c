/*
 * Replays printer bytes on a model of the paper. Feed passes them to EndLine, FormFeed and Put,
 * which move the column, line and page in PageBuilder; a page joins the finished ones at its 66th
 * line end or at a form feed. PendingPage works on a copy, so later bytes continue the same page.
 */
#include "pdf/pdf_pages.h"

#include "platform/cp437.h"

namespace pdf_pages {
namespace {

void EndLine(PageBuilder& b) {
  while (!b.line.empty() && b.line.back() == U' ') b.line.pop_back();
  std::string utf8;
  for (char32_t c : b.line) AppendUtf8(utf8, c);
  b.page.push_back(std::move(utf8));
  b.line.clear();
  b.col = 0;
  b.lineStarted = false;
  if (b.page.size() == PdfPageLines) {
    b.pages.push_back(std::move(b.page));
    b.page.clear();
    b.brokeByItself = true;
  }
}

void FormFeed(PageBuilder& b) {
  if (b.lineStarted) EndLine(b);
  // A form feed right at the top of a page that filled itself adds no blank page.
  if (b.page.empty() && b.brokeByItself) {
    b.brokeByItself = false;
    return;
  }
  b.pages.push_back(std::move(b.page));
  b.page.clear();
  b.brokeByItself = false;
}

void Put(PageBuilder& b, char32_t c) {
  // The break waits for the 81st character, so 80 characters and a line feed make one line, not
  // two.
  if (b.col == PdfPageColumns) EndLine(b);
  // After a carriage return, characters replace what is there: "ABC", return, "X" gives "XBC".
  if (b.line.size() <= b.col) b.line.resize(b.col + 1, U' ');
  b.line[b.col++] = c;
  b.lineStarted = true;
  b.brokeByItself = false;
}

}  // namespace

void Feed(PageBuilder& b, uint8_t byte) {
  switch (byte) {
    case 10: EndLine(b); return;
    case 12: FormFeed(b); return;
    case 13: b.col = 0; return;
    case 9:
      // Puts at least one blank: from column 3 it goes to 8, from 8 to 16.
      do Put(b, U' ');
      while (b.col % 8 != 0 && b.col < PdfPageColumns);
      return;
    default:
      if (byte >= 32) Put(b, Cp437ToUnicode[byte]);
  }
}

PdfPage PendingPage(const PageBuilder& b) {
  PageBuilder rest;  // only the page in progress, never the finished ones
  rest.page = b.page;
  rest.line = b.line;
  rest.col = b.col;
  rest.lineStarted = b.lineStarted;
  if (rest.lineStarted) EndLine(rest);
  // Ending the 66th line moves the page into rest.pages.
  return rest.pages.empty() ? rest.page : rest.pages.front();
}

}  // namespace pdf_pages

std::vector<PdfPage> PdfPages(const std::string& bytes) {
  PageBuilder b;
  for (char c : bytes) pdf_pages::Feed(b, static_cast<uint8_t>(c));
  PdfPage last = pdf_pages::PendingPage(b);
  if (!last.empty()) b.pages.push_back(std::move(last));
  return b.pages;
}
