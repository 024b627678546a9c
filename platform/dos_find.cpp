// FindFirst and FindNext over one host directory.
#include "platform/dos_host.h"

namespace dos {
namespace {

FoundEntry MakeFound(const host::Entry& e) {
  FoundEntry f;
  f.name = e.dosName;
  if (e.IsDir()) {
    f.attr = dosattr::Directory;
  } else {
    f.attr = dosattr::Archive;
    if (e.ReadOnly()) f.attr |= dosattr::ReadOnly;
    // Capped before the cast, so a file of 3,000,000,000 bytes shows 2147483647 rather than a
    // negative size.
    f.size = static_cast<int32_t>(CapBytes(static_cast<uint64_t>(e.st.st_size)));
  }
  f.time = PackDosTime(e.st.st_mtime);
  return f;
}

// Copies the next match into the public fields and steps past it; callers first make sure that one
// is left.
void Show(SearchRec& rec) {
  const FoundEntry& f = rec.matches[rec.next++];
  rec.name = f.name;
  rec.attr = f.attr;
  rec.size = f.size;
  rec.time = f.time;
}

}  // namespace

// Collects all matches up front, so FindNext never reads the host again and files deleted or
// created meanwhile do not disturb the sequence.
int FindFirst(const std::string& mask, uint8_t attr, SearchRec& rec) {
  rec = SearchRec{};
  host::Located at;
  int rc = host::Locate(mask, at, true);
  if (rc != doserr::None) return rc;
  std::string pattern = at.Last();
  // A mask that ends in a separator has an empty last part and matches nothing.
  if (pattern.empty()) return doserr::NoMoreFiles;
  std::vector<host::Entry> entries;
  rc = host::ListDir(at.hostDir, entries);
  if (rc != doserr::None) return rc;
  bool wantDirs = (attr & dosattr::Directory) != 0;
  for (const host::Entry& e : entries) {
    // The attribute only adds directories; plain and read-only files are listed whatever it holds.
    if (e.IsDir() && !wantDirs) continue;
    if (MatchesMask(e.dosName, pattern)) rec.matches.push_back(MakeFound(e));
  }
  if (rec.matches.empty()) return doserr::NoMoreFiles;
  Show(rec);
  return doserr::None;
}

int FindNext(SearchRec& rec) {
  if (rec.next >= rec.matches.size()) return doserr::NoMoreFiles;
  Show(rec);
  return doserr::None;
}

}  // namespace dos
