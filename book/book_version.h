// The version mark of a book, for readers that never write: a reader reads
// the mark, then the files, then the mark again; what it read is one whole
// version of the book when both marks are settled and equal.
//
// Why that holds: a save (book_journal.h) renames its files into place only
// while its journal is there, and renames the mark file, with a tag no save
// used before, before it removes the journal. So a file read that saw any
// rename is followed by a mark that is either unsettled (the journal is
// still there) or carries the new tag. The tag also holds the identity, size
// and time of each main book file, so a file written outside a save (an
// earlier version of the program, a copy by hand) changes it as well.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace bookversion {

struct Mark {
  bool settled = false;  // no save under way and nothing left to finish
  std::string tag;       // changes with every committed save of any book file; same otherwise
};
inline bool operator==(const Mark& a, const Mark& b) { return a.settled == b.settled && a.tag == b.tag; }
inline bool operator!=(const Mark& a, const Mark& b) { return !(a == b); }

// The mark of the book whose files lie in DOS directory `dosBookDir` (e.g. Program.ProgramPath, "C:\\CALVORNA\\").
// Never writes, creates, locks or sweeps anything.
Mark Read(const std::string& dosBookDir);

// True when two marks, read before and after reading the files, show that
// the files were one whole version.
inline bool Whole(const Mark& before, const Mark& after) { return before.settled && before == after; }

// How a reader tries again: at most `tries` readings, `pause` before each
// try after the first (with pauseOnlyWhenUnsettled, only after a try that
// met an unsettled mark); `whileUnsettled`, when set, runs on an unsettled
// mark with the try's number (from 0).
struct WholeReading {
  int tries = 5;
  std::chrono::milliseconds pause{30};
  bool pauseOnlyWhenUnsettled = false;
  std::function<void(int attempt)> whileUnsettled;
};

// Runs `read` (false: it failed, try again) between two readings of the
// mark until they show that it read one whole version of the book. Returns
// the mark it was read under, or nothing when no try gave a whole version.
std::optional<Mark> ReadWholeVersion(const std::string& dosBookDir, const WholeReading& how,
                                     const std::function<bool()>& read);

// The tag a save commits after `previous`: the next generation, with random
// bits so that no two books' or runs' tags meet by chance.
std::string NextTag(const std::string& previous);

}  // namespace bookversion
