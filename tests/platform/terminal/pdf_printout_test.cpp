/*
 * Checks how a run of printer bytes becomes pages of text and then a PDF, from the plain page
 * split up to the printer port. The PdfPages tests compare lists of lines directly. The
 * PdfPrintout tests go through real files: WritePdf or a sink of kind Pdf makes the PDF, poppler's
 * tools run as child processes to turn it back into text or pixels, and the helpers here tidy that
 * output for comparison. Tests that need those tools skip themselves when pdftotext does not run,
 * and each file test works in its own TempDir.
 */
#include "platform/terminal/pdf_printout.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/terminal/printer_sink.h"
#include "support/rig.h"

extern char** environ;

namespace {

using Pages = std::vector<std::vector<std::string>>;

std::string Lines(int n, const std::string& text) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text + "\n";
  return s;
}

// Each row gives raw bytes and the pages expected of them. In "a\f\fb\f" the first form feed ends
// page a, the second ends a page with no lines, the third ends page b, and nothing follows it, so
// three pages come out, not four. In the tab row, a stands in column 0 and seven blanks bring b to
// column 8.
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
  // No form feed stands between the 66 lines and "next", so only the full page can cause the
  // break.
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

// Runs a program without a shell; true when it exits 0.
bool RunProgram(std::vector<std::string> args) {
  // The pointers lead into the strings of args, which is a by-value copy: it can be handed over as
  // non-const char* and it outlives the spawn. The list must end with a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code, so WIFEXITED is asked first and such an end counts
  // as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HavePoppler() {
  return [] {
    // pdftotext -v talks on stderr; only whether it runs matters.
    std::vector<std::string> args{"pdftotext", "-v"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Only descriptor 2 of the child is redirected; the test's own stderr stays as it is.
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // If the spawn fails, waitpid is skipped and this 1 stays. Read as a wait status it means
    // ended by a signal, so WIFEXITED is false and the answer is no.
    int status = 1;
    if (posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }();
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Makes a page from pdftotext comparable: blanks at line ends and empty lines at the page's end
// go, then the indent shared by all non-empty lines. Empty lines in the middle stay. The indent is
// relative: in Sample the box lines set the margin, so the FLOUR line keeps its six blanks, but a
// page holding one indented line would lose its indent.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // The page's left margin comes back as blanks in front of every line.
  size_t margin = std::string::npos;
  for (const auto& l : lines)
    if (!l.empty()) margin = std::min(margin, l.find_first_not_of(' '));
  for (auto& l : lines)
    if (!l.empty()) l.erase(0, margin);
  return lines;
}

// A grey image from pdftoppm: width, height and one byte a pixel.
struct Gray {
  int w = 0, h = 0;
  std::string px;
  // Rows are stored one after another from the top. The cast matters where char is signed: white,
  // 255, would otherwise read as -1.
  int At(int x, int y) const { return static_cast<unsigned char>(px[static_cast<size_t>(y) * w + x]); }
};

Gray ReadPgm(const std::filesystem::path& p) {
  std::string data = ReadFile(p);
  std::istringstream in(data);
  std::string magic;
  int maxval = 0;
  Gray g;
  in >> magic >> g.w >> g.h >> maxval;
  // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
  // pixels that happen to have the value of a blank.
  in.get();
  g.px = data.substr(static_cast<size_t>(in.tellg()));
  return g;
}

const std::string Sample =
    "\xda\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf\n"
    "\xb3 Soup   \xb3\n"
    "\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xd9\n"
    "\n"
    "      2  1/2  CUP      FLOUR\n"
    "\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\n"
    "\f"
    "second page\f";

TEST(PdfPrintout, TextComesBackInItsColumns) {
  if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TempDir dir;
  auto pdf = dir.path() / "out.pdf";
  ASSERT_TRUE(WritePdf(Sample, pdf.string()));
  // Told the column width, pdftotext puts every character back in its column.
  ASSERT_TRUE(RunProgram({"pdftotext", "-fixed", "7.2", pdf.string(), (dir.path() / "out.txt").string()}));
  std::string text = ReadFile(dir.path() / "out.txt");
  std::vector<std::string> pages;
  std::istringstream in(text);
  // pdftotext ends each page with a form feed, so splitting there gives one string a page.
  for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(SplitLines(pages[0]), (std::vector<std::string>{"┌────────┐", "│ Soup   │", "└────────┘", "",
                                                            "      2  1/2  CUP      FLOUR", "██████████"}));
  EXPECT_EQ(SplitLines(pages[1]), std::vector<std::string>{"second page"});
  EXPECT_TRUE(pages.size() == 2 || SplitLines(pages[2]).empty()) << "two pages, no more";
}

TEST(PdfPrintout, BoxAndBlockGlyphsAreDrawnAndJoin) {
  if (!HavePoppler()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  TempDir dir;
  auto pdf = dir.path() / "out.pdf";
  ASSERT_TRUE(WritePdf(Sample, pdf.string()));
  // 144 dpi: 2 pixels a point, a column is 14.4 pixels and a line 24.
  ASSERT_TRUE(RunProgram({"pdftoppm", "-r", "144", "-gray", "-f", "1", "-l", "1", pdf.string(),
                   (dir.path() / "page").string()}));
  Gray g;
  // pdftoppm adds a page number to the given prefix, so the image is found by its extension.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().extension() == ".pgm") g = ReadPgm(e.path());
  ASSERT_EQ(g.w, 1224);  // 8.5 x 11 inches
  ASSERT_EQ(g.h, 1584);
  // Both take fractions, so 0.5 is the middle of a cell. Block 0 is sampled at x = (18 + 3.6) * 2
  // = 43 and y = 5.5 * 24 = 132.
  auto columnX = [](double col) { return static_cast<int>((18 + col * 7.2) * 2); };
  auto lineY = [](double line) { return static_cast<int>(line * 12 * 2); };
  // The block line (line 6) is dark in the middle of every one of its ten cells.
  for (int c = 0; c < 10; ++c) EXPECT_LT(g.At(columnX(c + 0.5), lineY(5.5)), 100) << "block " << c;
  EXPECT_GT(g.At(columnX(10.5), lineY(5.5)), 200) << "nothing after the blocks";
  // The top of the box (line 1) has a pixel row dark from its first to its last cell.
  bool joined = false;
  for (int y = lineY(0); y < lineY(1) && !joined; ++y) {
    bool dark = true;
    // Covers x from 50 to 164, the eight cells between the corners; one light pixel rules the row
    // out.
    for (int x = columnX(1); x < columnX(9) && dark; ++x) dark = g.At(x, y) < 128;
    joined = dark;
  }
  EXPECT_TRUE(joined) << "the horizontal line of the box is one unbroken stroke";
  // The empty line 4 is white across.
  for (int x = columnX(0); x < columnX(80); x += 3) ASSERT_GT(g.At(x, lineY(3.5)), 200) << x;
}

TEST(PdfPrintout, APdfPortCollectsEveryJobOfTheRun) {
  if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  TempDir dir;
  PrinterSink sink;
  sink.kind = SinkKind::Pdf;
  sink.file = (dir.path() / "book.pdf").string();
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Ready);
  for (std::string job : {"first\f", "second\f"}) {
    for (char c : job) printer_sink::Print(sink, static_cast<uint8_t>(c));
    // Nothing pumps the sink between the form feed and this check, so the job must be finished
    // when Print returns.
    EXPECT_FALSE(printer_sink::Busy(sink));
    EXPECT_FALSE(sink.failed);
  }
  printer_sink::Close(sink);
  ASSERT_TRUE(RunProgram({"pdftotext", "-fixed", "7.2", sink.file, (dir.path() / "book.txt").string()}));
  std::string text = ReadFile(dir.path() / "book.txt");
  std::vector<std::string> pages;
  std::istringstream in(text);
  for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(SplitLines(pages[0]), std::vector<std::string>{"first"});
  EXPECT_EQ(SplitLines(pages[1]), std::vector<std::string>{"second"});
  EXPECT_FALSE(std::filesystem::exists(sink.file + ".part"));
}

TEST(PdfPrintout, APdfThatCannotBeWrittenIsAPrinterError) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "taken.pdf");  // a directory of that name
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {{"missing directory", (dir.path() / "no" / "x.pdf").string()},
               {"name of a directory", (dir.path() / "taken.pdf").string()}};
  for (const Case& c : cases) {
    PrinterSink sink;
    sink.kind = SinkKind::Pdf;
    sink.file = c.file;
    for (char ch : std::string("page\f")) printer_sink::Print(sink, static_cast<uint8_t>(ch));
    // The failure must show both in the sink's own flag and in the status a caller sees.
    EXPECT_TRUE(sink.failed) << c.what;
    EXPECT_TRUE(prn::Failing(printer_sink::Status(sink))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(c.file + ".part")) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken.pdf")) << "left as it was";
}

TEST(PdfPrintout, ARetryWritesTheJobOnceThePlaceIsThere) {
  TempDir dir;
  PrinterSink sink;
  sink.kind = SinkKind::Pdf;
  sink.file = (dir.path() / "later" / "book.pdf").string();
  for (char ch : std::string("page\f")) printer_sink::Print(sink, static_cast<uint8_t>(ch));
  // Without a failed job the retry below would prove nothing, so the test stops here.
  ASSERT_TRUE(sink.failed);
  std::filesystem::create_directory(dir.path() / "later");
  printer_sink::Retry(sink);
  EXPECT_FALSE(sink.failed);
  EXPECT_FALSE(printer_sink::Busy(sink));
  // No byte is sent again after the retry, so the sink must have kept the page itself; adding it
  // twice would give "page\fpage\f".
  EXPECT_EQ(sink.document, "page\f") << "the job once";
  EXPECT_TRUE(std::filesystem::exists(sink.file));
}

}  // namespace
