/*
 * Checks how a stream of printer bytes is laid out on pages of 66 lines by 80 columns, and how an
 * unfinished page carries over from one print job to the next. Two tests hand a whole byte string
 * to PdfPages and compare the pages it returns. The last one feeds a PageBuilder byte by byte:
 * finished pages gather in its list, while text since the last page end shows only through
 * PendingPage.
 */
#include "pdf/pdf_pages.h"

#include <gtest/gtest.h>

namespace {

using Pages = std::vector<PdfPage>;

std::string Lines(int n, const std::string& text) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text + "\n";
  return s;
}

TEST(PdfPages, LinesPagesAndControlBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    Pages pages;
  } cases[] = {
      {"a form feed ends the page", "a\nb\n\fc\f", {{"a", "b"}, {"c"}}},
      {"no blank page after a closing form feed", "a\f", {{"a"}}},
      {"two form feeds give an empty page between", "a\f\fb\f", {{"a"}, {}, {"b"}}},
      {"the last line without a line end counts", "a\nlast", {{"a", "last"}}},
      {"carriage return goes back to column 1", "abc\rX\n", {{"Xbc"}}},
      {"a tab moves to the next multiple of 8", "a\tb\n", {{"a       b"}}},
      {"other control bytes print nothing", std::string("a\x07\x01\x1b") + "b\n", {{"ab"}}},
      {"trailing blanks are cut", "ab   \n", {{"ab"}}},
      {"code page 437 boxes and blocks", "\xda\xc4\xbf\xb3\xdb\xb0\xe1\n", {{"┌─┐│█░ß"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(PdfPages(c.bytes), c.pages) << c.what;
}

TEST(PdfPages, SixtySixLinesOfEightyColumns) {
  // The 66th line end completes page 1 by itself, so "next" opens page 2 and the form feed closes
  // that one.
  Pages full = PdfPages(Lines(66, "x") + "next\f");
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[0].size(), 66u);
  EXPECT_EQ(full[1], std::vector<std::string>{"next"});
  // A page that filled itself needs no form feed to come out, and gets no blank one.
  EXPECT_EQ(PdfPages(Lines(66, "x") + "\f").size(), 1u);
  const std::string eighty(80, 'a');
  EXPECT_EQ(PdfPages(eighty + "\n"), Pages({{eighty}})) << "80 columns fit";
  EXPECT_EQ(PdfPages(eighty + "bc\n"), Pages({{eighty, "bc"}})) << "the 81st goes on in the next line";
}

// The paper is kept between jobs: what one job left under the head, the next continues.
TEST(PdfPages, TheNextJobGoesOnWhereTheLastLeftThePaper) {
  PageBuilder paper;
  for (char c : std::string("half a li")) pdf_pages::Feed(paper, static_cast<uint8_t>(c));
  EXPECT_TRUE(paper.pages.empty());
  // Looking at the pending page must not end it: the bytes fed next still complete the same line
  // to "half a line".
  EXPECT_EQ(pdf_pages::PendingPage(paper), PdfPage{"half a li"}) << "what is under the head comes out as it is";
  for (char c : std::string("ne\fnext\f")) pdf_pages::Feed(paper, static_cast<uint8_t>(c));
  EXPECT_EQ(paper.pages, Pages({{"half a line"}, {"next"}}));
  // The form feed after "next" moved that page to the finished ones, so nothing is left pending.
  EXPECT_TRUE(pdf_pages::PendingPage(paper).empty());
}

}  // namespace
