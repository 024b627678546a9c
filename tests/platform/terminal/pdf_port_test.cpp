// The PDF printer port with the real calvorna-pdf: what comes out, job by
// job, and what happens when the PDF cannot be written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "platform/terminal/printer_sink.h"
#include "support/outside_tools.h"
#include "sink_fixture.h"
#include "support/rig.h"

extern char** environ;

namespace {

// Runs a program without a shell; true when it exits 0.
bool RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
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
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 1;
    if (posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }();
}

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
  int At(int x, int y) const { return static_cast<unsigned char>(px[static_cast<size_t>(y) * w + x]); }
};

Gray ReadPgm(const std::filesystem::path& p) {
  std::string data = ReadFile(p);
  std::istringstream in(data);
  std::string magic;
  int maxval = 0;
  Gray g;
  in >> magic >> g.w >> g.h >> maxval;
  in.get();
  g.px = data.substr(static_cast<size_t>(in.tellg()));
  return g;
}


PrinterSink PdfSink(const std::string& file) {
  PrinterSink s;
  s.kind = SinkKind::Pdf;
  s.file = file;
  s.helper = CVN_PDF_EXE;
  return s;
}

// calvorna-pdf draws each page before it answers: room for a busy machine.
constexpr int PdfMs = 10000;

// The pages of a PDF as pdftotext reads them back, each as its lines.
std::vector<std::vector<std::string>> PdfText(const std::string& pdf, const TempDir& dir) {
  const std::string txt = (dir.path() / "read-back.txt").string();
  std::vector<std::vector<std::string>> pages;
  if (!RunProgram({"pdftotext", "-fixed", "7.2", pdf, txt})) return pages;
  std::istringstream in(ReadFile(txt));
  for (std::string page; std::getline(in, page, '\f');) pages.push_back(SplitLines(page));
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

using PdfPortTest = SinkTest;

using Lines = std::vector<std::string>;
using Text = std::vector<Lines>;

const std::string Sample =
    "\xda\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf\n"
    "\xb3 Soup   \xb3\n"
    "\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xd9\n"
    "\n"
    "      2  1/2  CUP      FLOUR\n"
    "\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\xdb\n"
    "\f"
    "second page\f";

TEST_F(PdfPortTest, TextComesBackInItsColumns) {
  CVN_NEED_TOOL(HavePoppler(), "pdftotext (poppler-utils)");
  auto pdf = dir.path() / "out.pdf";
  {
    PrinterSink sink = PdfSink(pdf.string());
    ASSERT_EQ(Name(PrintJob(sink, Sample, PdfMs)), Name(Outcome::Printed));
    printer_sink::Close(sink);
  }
  // Told the column width, pdftotext puts every character back in its column.
  ASSERT_TRUE(RunProgram({"pdftotext", "-fixed", "7.2", pdf.string(), (dir.path() / "out.txt").string()}));
  std::string text = ReadFile(dir.path() / "out.txt");
  std::vector<std::string> pages;
  std::istringstream in(text);
  for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(SplitLines(pages[0]), (std::vector<std::string>{"┌────────┐", "│ Soup   │", "└────────┘", "",
                                                            "      2  1/2  CUP      FLOUR", "██████████"}));
  EXPECT_EQ(SplitLines(pages[1]), std::vector<std::string>{"second page"});
  EXPECT_TRUE(pages.size() == 2 || SplitLines(pages[2]).empty()) << "two pages, no more";
}

TEST_F(PdfPortTest, BoxAndBlockGlyphsAreDrawnAndJoin) {
  CVN_NEED_TOOL(HavePoppler(), "pdftoppm (poppler-utils)");
  auto pdf = dir.path() / "out.pdf";
  {
    PrinterSink sink = PdfSink(pdf.string());
    ASSERT_EQ(Name(PrintJob(sink, Sample, PdfMs)), Name(Outcome::Printed));
    printer_sink::Close(sink);
  }
  // 144 dpi: 2 pixels a point, a column is 14.4 pixels and a line 24.
  ASSERT_TRUE(RunProgram({"pdftoppm", "-r", "144", "-gray", "-f", "1", "-l", "1", pdf.string(),
                   (dir.path() / "page").string()}));
  Gray g;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().extension() == ".pgm") g = ReadPgm(e.path());
  ASSERT_EQ(g.w, 1224);  // 8.5 x 11 inches
  ASSERT_EQ(g.h, 1584);
  auto columnX = [](double col) { return static_cast<int>((18 + col * 7.2) * 2); };
  auto lineY = [](double line) { return static_cast<int>(line * 12 * 2); };
  // The block line (line 6) is dark in the middle of every one of its ten cells.
  for (int c = 0; c < 10; ++c) EXPECT_LT(g.At(columnX(c + 0.5), lineY(5.5)), 100) << "block " << c;
  EXPECT_GT(g.At(columnX(10.5), lineY(5.5)), 200) << "nothing after the blocks";
  // The top of the box (line 1) has a pixel row dark from its first to its last cell.
  bool joined = false;
  for (int y = lineY(0); y < lineY(1) && !joined; ++y) {
    bool dark = true;
    for (int x = columnX(1); x < columnX(9) && dark; ++x) dark = g.At(x, y) < 128;
    joined = dark;
  }
  EXPECT_TRUE(joined) << "the horizontal line of the box is one unbroken stroke";
  // The empty line 4 is white across.
  for (int x = columnX(0); x < columnX(80); x += 3) ASSERT_GT(g.At(x, lineY(3.5)), 200) << x;
}


std::vector<std::string> Hidden(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  return names;
}

TEST_F(PdfPortTest, EveryJobOfTheRunInOrderAndAGivenUpOneAsFarAsItWent) {
  CVN_NEED_TOOL(HavePoppler(), "pdftotext (poppler-utils)");
  PrinterSink sink = PdfSink((dir.path() / "book.pdf").string());
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Ready);
  EXPECT_EQ(Name(PrintJob(sink, "first\f", PdfMs)), Name(Outcome::Printed));
  EXPECT_EQ(PdfText(sink.file, dir), Text({{"first"}})) << "written after the job, not at the end of the run";
  EXPECT_EQ(Name(PrintJob(sink, "second\f", PdfMs)), Name(Outcome::Printed));
  for (char c : std::string("half a li")) printer_sink::Print(sink, static_cast<uint8_t>(c));
  printer_sink::Cancel(sink);  // the paper stays where the head left it
  EXPECT_EQ(Name(PrintJob(sink, "ne\f", PdfMs)), Name(Outcome::Printed));
  for (char c : std::string("unfinished")) printer_sink::Print(sink, static_cast<uint8_t>(c));
  printer_sink::Close(sink);  // the run ends: its last job comes out too
  EXPECT_EQ(sink.pid, -1) << "calvorna-pdf ends with the run";
  EXPECT_EQ(PdfText(sink.file, dir), Text({{"first"}, {"second"}, {"half a line"}, {"unfinished"}}));
  EXPECT_TRUE(Hidden(dir.path()).empty()) << "no new file left behind";
}

TEST_F(PdfPortTest, APdfThatCannotBeWrittenIsAPrinterError) {
  std::filesystem::create_directory(dir.path() / "taken.pdf");  // a directory of that name
  struct Case {
    const char* what;
    std::string file;
    std::string helper;
  } cases[] = {{"missing directory", (dir.path() / "no" / "x.pdf").string(), CVN_PDF_EXE},
               {"name of a directory", (dir.path() / "taken.pdf").string(), CVN_PDF_EXE},
               {"no calvorna-pdf", (dir.path() / "x.pdf").string(), (dir.path() / "calvorna-pdf").string()}};
  for (const Case& c : cases) {
    PrinterSink sink = PdfSink(c.file);
    sink.helper = c.helper;
    for (char ch : std::string("page\f")) printer_sink::Print(sink, static_cast<uint8_t>(ch));
    EXPECT_EQ(Name(Settle(sink, PdfMs)), Name(Outcome::Failed)) << c.what;
    EXPECT_TRUE(prn::Failing(printer_sink::Status(sink))) << c.what;
    printer_sink::Close(sink);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken.pdf")) << "left as it was";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.pdf"));
  EXPECT_TRUE(Hidden(dir.path()).empty()) << "no new file left behind";
}

TEST_F(PdfPortTest, ARetryWritesTheJobOnceThePlaceIsThere) {
  CVN_NEED_TOOL(HavePoppler(), "pdftotext (poppler-utils)");
  PrinterSink sink = PdfSink((dir.path() / "later" / "book.pdf").string());
  EXPECT_TRUE(prn::Failing(printer_sink::Status(sink))) << "its directory is missing";
  for (char c : std::string("page\f")) printer_sink::Print(sink, static_cast<uint8_t>(c));
  EXPECT_EQ(Name(Settle(sink, PdfMs)), Name(Outcome::Failed));
  std::filesystem::create_directory(dir.path() / "later");
  printer_sink::Retry(sink);
  EXPECT_EQ(Name(Settle(sink, PdfMs)), Name(Outcome::Printed));
  printer_sink::Close(sink);
  EXPECT_EQ(PdfText(sink.file, dir), Text({{"page"}})) << "the job once";
}

// The state letter of /proc/PID/stat (R, S, Z...), 0 when there is no such process.
char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat) || stat.rfind(')') == std::string::npos) return 0;
  std::istringstream rest(stat.substr(stat.rfind(')') + 1));
  char state = 0;
  rest >> state;
  return state;
}

// calvorna-pdf gone in the middle of the run (killed, out of memory): the next
// one is given the run so far, so the PDF keeps its earlier pages.
TEST_F(PdfPortTest, AFreshDrawingProgramKeepsTheRunsEarlierPages) {
  CVN_NEED_TOOL(HavePoppler(), "pdftotext (poppler-utils)");
  PrinterSink sink = PdfSink((dir.path() / "book.pdf").string());
  EXPECT_EQ(Name(PrintJob(sink, "first\f", PdfMs)), Name(Outcome::Printed));
  ASSERT_GT(sink.pid, 0);
  kill(sink.pid, SIGKILL);
  // Gone for good (a zombie, its pipes closed) before the next job comes.
  for (int i = 0; i < 500 && ProcessState(sink.pid) != 'Z'; ++i) usleep(2000);
  ASSERT_EQ(ProcessState(sink.pid), 'Z');
  EXPECT_EQ(Name(PrintJob(sink, "second\f", PdfMs)), Name(Outcome::Printed));
  printer_sink::Close(sink);
  EXPECT_EQ(PdfText(sink.file, dir), Text({{"first"}, {"second"}}));
}

// A link planted where a new file would be made beside the PDF is never
// written through.
TEST_F(PdfPortTest, ALinkPlantedBesideThePdfIsNotFollowed) {
  auto victim = dir.Write("victim.txt", "not a printout");
  const std::string pdf = (dir.path() / "book.pdf").string();
  std::filesystem::create_symlink(victim, pdf + ".part");
  PrinterSink sink = PdfSink(pdf);
  EXPECT_EQ(Name(PrintJob(sink, "page\f", PdfMs)), Name(Outcome::Printed));
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("victim.txt"), "not a printout");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(pdf)));
  EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
}

// The run's PDF after one job, and the second job on a disk without room
// for it: the printer error, the first PDF as it was, nothing left behind;
// once there is room, a retry writes both pages.
void FullDiskKeepsThePdf(PrinterSink& sink, const TempDir& dir, const std::function<void()>& fill,
                         const std::function<void()>& makeRoom) {
  EXPECT_EQ(Name(PrintJob(sink, "first page\f", PdfMs)), Name(Outcome::Printed));
  const std::string good = ReadFile(sink.file);
  ASSERT_EQ(good.substr(0, 5), "%PDF-");
  fill();
  std::string big;
  for (int i = 0; i < 40; ++i) big += "a second job that needs more room than there is\n";
  EXPECT_EQ(Name(PrintJob(sink, big + "\f", PdfMs)), Name(Outcome::Failed));
  EXPECT_TRUE(prn::Failing(printer_sink::Status(sink)));
  EXPECT_TRUE(ReadFile(sink.file) == good) << "the good PDF stays, not " << ReadFile(sink.file).size() << " bytes";
  EXPECT_TRUE(Hidden(std::filesystem::path(sink.file).parent_path()).empty()) << "no new file left behind";
  makeRoom();
  printer_sink::Retry(sink);
  EXPECT_EQ(Name(Settle(sink, PdfMs)), Name(Outcome::Printed));
  printer_sink::Close(sink);
  if (HavePoppler()) {
    auto text = PdfText(sink.file, dir);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0], Lines{"first page"});
  }
}

// A real small file system: a tmpfs of 256 KB, filled up to a few KB.
TEST_F(PdfPortTest, ANearlyFullDiskKeepsTheGoodPdf) {
  const auto mnt = dir.path() / "small";
  std::filesystem::create_directory(mnt);
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
  struct Unmount {
    std::filesystem::path at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{mnt};
  const auto fillFile = mnt / "fill";
  PrinterSink sink = PdfSink((mnt / "book.pdf").string());
  auto fill = [&] {
    std::ofstream out(fillFile, std::ios::binary);
    const std::string block(1024, 'x');
    while (out.write(block.data(), block.size()) && out.flush()) {
    }
  };
  auto makeRoom = [&] { std::filesystem::remove(fillFile); };
  FullDiskKeepsThePdf(sink, dir, fill, makeRoom);
}

// A file size limit on calvorna-pdf fails its writes as a full disk does, on
// any file system.
TEST_F(PdfPortTest, AWriteRefusedForSizeKeepsTheGoodPdf) {
  PrinterSink sink = PdfSink((dir.path() / "book.pdf").string());
  auto limit = [&](rlim_t bytes) {
    ASSERT_GT(sink.pid, 0);
    rlimit r{bytes, RLIM_INFINITY};
    ASSERT_EQ(prlimit(sink.pid, RLIMIT_FSIZE, &r, nullptr), 0);
  };
  FullDiskKeepsThePdf(
      sink, dir, [&] { limit(4096); }, [&] { limit(RLIM_INFINITY); });
}

}  // namespace
