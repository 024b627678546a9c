#include "pdf/pdf_run.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace pdf_run {
namespace {

// The paper as it was before a job, to go back to when the job fails.
struct Mark {
  size_t pages = 0;
  PageBuilder head;  // the page under the print head, without the finished ones
};

Mark Take(const PageBuilder& paper) {
  Mark m;
  m.pages = paper.pages.size();
  m.head.page = paper.page;
  m.head.line = paper.line;
  m.head.col = paper.col;
  m.head.lineStarted = paper.lineStarted;
  m.head.brokeByItself = paper.brokeByItself;
  return m;
}

void GoBack(PdfRun& run, Mark& m) {
  run.paper.pages.resize(m.pages);
  if (run.shaped.size() > m.pages) run.shaped.resize(m.pages);
  m.head.pages = std::move(run.paper.pages);
  run.paper = std::move(m.head);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A reason on one line, whatever it holds.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

void TakePages(PdfRun& run, const std::string& bytes) {
  for (char c : bytes) pdf_pages::Feed(run.paper, static_cast<uint8_t>(c));
}

bool AddJob(PdfRun& run, const std::string& bytes, std::string& error) {
  if (!run.font.scaled && !pdf_draw::OpenFont(run.font, error)) return false;
  Mark mark = Take(run.paper);
  for (char c : bytes) pdf_pages::Feed(run.paper, static_cast<uint8_t>(c));
  for (size_t i = run.shaped.size(); i < run.paper.pages.size(); ++i)
    run.shaped.push_back(pdf_draw::Shape(run.font, run.paper.pages[i]));
  std::vector<const GlyphPage*> pages;
  for (const GlyphPage& p : run.shaped) pages.push_back(&p);
  // The page still under the head comes out too; a PDF has at least one page.
  const PdfPage pending = pdf_pages::PendingPage(run.paper);
  const GlyphPage last = pdf_draw::Shape(run.font, pending);
  if (!pending.empty() || pages.empty()) pages.push_back(&last);
  if (pdf_draw::Render(run.font, pages, run.pdf, error) && host_save::SaveWhole(run.path, run.pdf, error, run.calls))
    return true;
  GoBack(run, mark);
  return false;
}

void Close(PdfRun& run) {
  pdf_draw::CloseFont(run.font);
  pdf_draw::ReleaseCaches();
  run = PdfRun{};
}

int Serve(PdfRun& run, int in, int out) {
  std::string input;
  char buf[65536];
  for (;;) {
    const size_t eol = input.find('\n');
    if (eol != std::string::npos) {
      const bool job = input.compare(0, 4, "JOB ") == 0, pages = input.compare(0, 6, "PAGES ") == 0;
      if ((!job && !pages) || eol > 32) return 2;  // not a printer port talking
      const size_t size = std::strtoull(input.c_str() + (job ? 4 : 6), nullptr, 10);
      if (input.size() - eol - 1 >= size) {
        const std::string bytes = input.substr(eol + 1, size);
        input.erase(0, eol + 1 + size);
        if (pages) {
          TakePages(run, bytes);
          continue;
        }
        std::string error;
        const bool ok = AddJob(run, bytes, error);
        if (!WriteAll(out, ok ? "OK\n" : "ERROR " + OneLine(error) + "\n")) return 1;
        continue;
      }
    }
    const ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return 1;
    if (n == 0) return input.empty() ? 0 : 1;  // a job cut off is no job
    input.append(buf, static_cast<size_t>(n));
  }
}

}  // namespace pdf_run
