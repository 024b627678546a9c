// Inside the book layer: the journal's record and the host steps of a save
// (staging, the renames, the removal), shared by a commit and a recovery.
#pragma once
#include <string>
#include <vector>

namespace bookjournal::steps {

// Staged names no DOS name can take (a DOS name never starts with a dot).
constexpr const char* StagedMark = ".cvn-new-.mark";
constexpr const char* StagedJournal = ".cvn-new-.journal";

// One file of a committed save.
struct Entry {
  std::string DosName;   // as the save named it (for files outside the book's directory)
  std::string DosLast;   // its last part: the staged file is StagedPrefix + DosLast
  std::string HostName;  // the target's host name, when it lies in the book's directory
  bool Here = false;     // it lies in the book's directory
};
struct Journal {
  std::string Tag;  // the version mark the save commits
  std::vector<Entry> Entries;
};

// Host paths of an entry: beside its target. False when its directory cannot
// be reached now (a data disk that is not in the drive).
bool Paths(const Entry& e, const std::string& bookHostDir, std::string& staged, std::string& target);
// The host directory of a DOS directory ("C:\CALVORNA\"); empty when it cannot be reached.
std::string HostDir(const std::string& dosDir);

std::string Format(const Journal& j);
bool Parse(const std::string& text, Journal& j);

// Writes a file whole (the probe's "open" and "write" steps) and leaves it
// open in `fd` for SyncAll; `modeFrom` is the file whose permissions it
// takes, if there. A failed write removes the file.
int WriteStaged(const std::string& path, const std::string& bytes, const std::string& modeFrom, int& fd);
// Syncs and closes every file (a "sync" step each), with one syncfs per
// file system, so a save of a hundred files costs what one of three does.
int SyncAll(const std::vector<int>& fds, const std::vector<std::string>& paths);
bool ReadHostFile(const std::string& path, std::string& bytes);
bool Exists(const std::string& path);
int Move(const std::string& from, const std::string& to);  // the probe's "rename"
void Remove(const std::string& path);                      // the probe's "delete"
void SyncDir(const std::string& dir);
// Removes every staged file of the directory.
void RemoveStaged(const std::string& hostDir);

// The renames of a committed journal, the mark last, then the journal's removal.
// False when a rename failed: the journal stays for the next start.
bool Finish(const Journal& j, const std::string& bookHostDir);

}  // namespace bookjournal::steps
