#include "book/book_version.h"

#include <sys/stat.h>

#include <random>
#include <thread>

#include "book/book_files.h"
#include "book/book_journal.h"
#include "book/journal_steps.h"
#include "platform/dos.h"

namespace bookversion {
namespace {

// Each main book file's identity, size and time, so that a file written
// outside a save (an earlier version of the program, a copy by hand) changes
// the tag too.
std::string FileStamps(const std::string& dosBookDir) {
  std::string stamps;
  for (const std::string& name : bookfile::VersionedFiles()) {
    struct stat st {};
    const std::string host = dos::HostPathOf(dosBookDir + name);
    if (host.empty() || stat(host.c_str(), &st) != 0) {
      stamps += "|-";
      continue;
    }
    stamps += "|" + std::to_string(st.st_ino) + "." + std::to_string(st.st_size) + "." +
              std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  return stamps;
}

}  // namespace

Mark Read(const std::string& dosBookDir) {
  namespace steps = bookjournal::steps;
  Mark mark;
  const std::string dir = steps::HostDir(dosBookDir);
  if (dir.empty()) return mark;
  // The journal first: a mark read after its absence is at least as new as
  // every rename done before that absence.
  if (steps::Exists(dir + "/" + bookjournal::JournalName)) return mark;
  std::string tag;
  if (steps::ReadHostFile(dir + "/" + bookjournal::MarkName, tag) && !tag.empty() && tag.back() == '\n') tag.pop_back();
  mark.tag = tag + FileStamps(dosBookDir);
  mark.settled = !steps::Exists(dir + "/" + bookjournal::JournalName);
  return mark;
}

std::string NextTag(const std::string& previous) {
  unsigned long long generation = 0;
  for (char c : previous) {
    if (c < '0' || c > '9' || generation > 1000000000000ULL) break;
    generation = generation * 10 + static_cast<unsigned long long>(c - '0');
  }
  std::random_device random;
  const unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) ^ random();
  char text[64];
  std::snprintf(text, sizeof text, "%llu-%016llx", generation + 1, bits);
  return text;
}

std::optional<Mark> ReadWholeVersion(const std::string& dosBookDir, const WholeReading& how,
                                     const std::function<bool()>& read) {
  bool pause = false;
  for (int attempt = 0; attempt < how.tries; ++attempt) {
    if (pause) std::this_thread::sleep_for(how.pause);
    pause = !how.pauseOnlyWhenUnsettled;
    const Mark before = Read(dosBookDir);
    if (!before.settled) {
      if (how.whileUnsettled) how.whileUnsettled(attempt);
      pause = true;
      continue;
    }
    if (read() && Whole(before, Read(dosBookDir))) return before;
  }
  return std::nullopt;
}

}  // namespace bookversion
