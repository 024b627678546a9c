#include "book/book_journal.h"

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "book/book_version.h"
#include "book/journal_steps.h"
#include "platform/dos.h"
#include "platform/dos_host.h"

namespace bookjournal {
namespace {

using steps::Entry;
using steps::Journal;

// Termination signals wait while a save is written, so a SIGTERM or a closed
// terminal ends the program after the save, never in the middle of it.
struct SignalsHeld {
  sigset_t old;
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &old);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

// A journal that a killed run left in the book's host directory: finished.
bool FinishLeftJournal(const std::string& bookHostDir) {
  std::string text;
  if (!steps::ReadHostFile(bookHostDir + "/" + JournalName, text)) return true;
  Journal j;
  if (!steps::Parse(text, j)) {  // damaged: nothing in it can be trusted, so nothing is renamed
    steps::Remove(bookHostDir + "/" + JournalName);
    return true;
  }
  return steps::Finish(j, bookHostDir);
}

// Where a change goes, checked as a replacement of that file is.
int Resolve(const BookFileChange& c, const std::string& bookHostDir, Entry& e, std::string& staged,
            std::string& target) {
  dos::host::Located at;
  int rc = dos::host::Locate(c.DosName, at);
  if (rc != doserr::None) return rc == doserr::FileNotFound ? doserr::PathNotFound : rc;
  if (at.IsRoot() || (at.found && (at.entry.IsDir() || at.entry.ReadOnly()))) return doserr::AccessDenied;
  if (!at.found && steps::Exists(at.HostPath())) return doserr::AccessDenied;  // a link by that name
  e.DosName = c.DosName;
  e.DosLast = at.Last();
  e.Here = at.hostDir == bookHostDir;
  target = at.HostPath();
  e.HostName = target.substr(target.rfind('/') + 1);
  staged = at.hostDir + "/" + StagedPrefix + e.DosLast;
  return doserr::None;
}

void RemoveAll(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) steps::Remove(p);
}

// Every new file staged, the mark's and the journal's too, and all synced at
// once; nothing visible has changed yet.
int StageAll(const BookSave& save, const std::string& dir, Journal& j, std::vector<std::string>& staged,
             std::string* failed) {
  std::string tag;
  steps::ReadHostFile(dir + "/" + MarkName, tag);
  j.Tag = bookversion::NextTag(tag);
  std::vector<int> fds;
  int rc = doserr::None;
  for (const BookFileChange& c : save.Changes) {
    Entry e;
    std::string stagedPath, target;
    int fd = -1;
    rc = Resolve(c, dir, e, stagedPath, target);
    if (rc == doserr::None) rc = steps::WriteStaged(stagedPath, c.Bytes, target, fd);
    if (rc != doserr::None) {
      if (failed) *failed = c.DosName;
      break;
    }
    fds.push_back(fd);
    staged.push_back(stagedPath);
    j.Entries.push_back(e);
  }
  // Files on other disks are renamed first: a start without that disk gives
  // the save up before any file of the book's own directory changed.
  std::stable_partition(j.Entries.begin(), j.Entries.end(), [](const Entry& e) { return !e.Here; });
  const std::string mark = dir + "/" + steps::StagedMark, journal = dir + "/" + steps::StagedJournal;
  for (const auto& [path, bytes] : {std::pair{mark, j.Tag + "\n"}, std::pair{journal, steps::Format(j)}}) {
    int fd = -1;
    if (rc == doserr::None && (rc = steps::WriteStaged(path, bytes, "", fd)) == doserr::None) {
      fds.push_back(fd);
      staged.push_back(path);
    }
  }
  const int synced = steps::SyncAll(fds, staged);
  if (rc == doserr::None) rc = synced;
  if (rc != doserr::None && failed && failed->empty() && !save.Changes.empty()) *failed = save.Changes.front().DosName;
  return rc;
}

}  // namespace

int Touch(BookSave& save, const std::string& dosName, BookFileChange*& out) {
  for (BookFileChange& c : save.Changes)
    if (c.DosName == dosName) {
      out = &c;
      return doserr::None;
    }
  std::string bytes;
  if (int rc = dos::ReadFileBytes(dosName, bytes); rc != doserr::None) return rc;
  save.Changes.push_back({dosName, std::move(bytes)});
  out = &save.Changes.back();
  return doserr::None;
}

int Patch(BookSave& save, const std::string& dosName, size_t offset, const void* bytes, size_t count) {
  BookFileChange* c = nullptr;
  if (int rc = Touch(save, dosName, c); rc != doserr::None) return rc;
  if (c->Bytes.size() < offset + count) return doserr::DiskWrite;
  std::memcpy(c->Bytes.data() + offset, bytes, count);
  return doserr::None;
}

void SetWhole(BookSave& save, const std::string& dosName, std::string bytes) {
  for (BookFileChange& c : save.Changes)
    if (c.DosName == dosName) {
      c.Bytes = std::move(bytes);
      return;
    }
  save.Changes.push_back({dosName, std::move(bytes)});
}

int Commit(const BookSave& save, std::string* failed) {
  SignalsHeld held;
  const std::string dir = steps::HostDir(save.BookDir);
  if (dir.empty()) {
    if (failed && !save.Changes.empty()) *failed = save.Changes.front().DosName;
    return doserr::PathNotFound;
  }
  if (!FinishLeftJournal(dir)) return doserr::AccessDenied;
  Journal j;
  std::vector<std::string> staged;
  int rc = StageAll(save, dir, j, staged, failed);
  if (rc == doserr::None) rc = steps::Move(staged.back(), dir + "/" + JournalName);  // the commit
  if (rc != doserr::None) {
    RemoveAll(staged);
    if (failed && failed->empty() && !save.Changes.empty()) *failed = save.Changes.front().DosName;
    return rc;
  }
  steps::SyncDir(dir);  // the commit lasts before anything is renamed
  return steps::Finish(j, dir) ? doserr::None : doserr::AccessDenied;
}

bool Recover(const std::string& bookDir, const std::vector<std::string>& otherDirs) {
  SignalsHeld held;
  const std::string dir = steps::HostDir(bookDir);
  if (dir.empty()) return true;
  const bool journal = steps::Exists(dir + "/" + JournalName);
  if (journal) FinishLeftJournal(dir);
  std::set<std::string> dirs{dir};
  for (const std::string& other : otherDirs)
    if (std::string d = steps::HostDir(other); !d.empty()) dirs.insert(d);
  for (const std::string& d : dirs) steps::RemoveStaged(d);
  return !journal;
}

}  // namespace bookjournal
