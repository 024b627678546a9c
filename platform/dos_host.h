// Inside the DOS layer: finding DOS names in host directories. Every call reads
// the host directory again; nothing is cached between calls.
#pragma once
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos.h"

namespace dos::host {

struct Entry {
  std::string hostName;
  std::string dosName;
  struct stat st {};
  bool IsDir() const { return S_ISDIR(st.st_mode); }
  // The read-only attribute: no write permission for the owner. The layer
  // enforces it itself, so it holds for root as well.
  bool ReadOnly() const { return !IsDir() && (st.st_mode & S_IWUSR) == 0; }
};

// The DOS-visible entries of a host directory, sorted by DOS name, one per DOS
// name. Symbolic links, special files and non-8.3 names are left out.
int ListDir(const std::string& hostDir, std::vector<Entry>& out);
bool FindEntry(const std::string& hostDir, const std::string& dosName, Entry& out);

// A DOS name with its host directory found and its last part looked up.
struct Located {
  DosName name;
  std::string hostDir;  // host directory that holds the last part
  bool found = false;   // the last part exists (always true for a root)
  Entry entry;
  bool IsRoot() const { return name.parts.empty(); }
  std::string Last() const { return name.parts.empty() ? "" : name.parts.back(); }
  // The host path of the existing entry, or the one a new entry gets.
  std::string HostPath() const;
};

// Normalises `name`, checks the drive and walks the directories to the last
// part. Errors: those of NormalizeName, 152 drive not ready, 3 directory missing.
int Locate(const std::string& name, Located& out, bool mask = false);
// Walks every part of a normalised name as a directory; 3 when one is missing.
int ResolveDir(const DosName& name, std::string& hostDir);

// Whole-buffer transfers that survive interruptions and partial transfers.
// ReadUpTo stops at the end of the file and reports how many bytes came;
// WriteAll fails with DiskWrite when the disk takes no more.
int ReadUpTo(int fd, uint8_t* buffer, size_t count, size_t& got);
int WriteAll(int fd, const uint8_t* buffer, size_t count);

}  // namespace dos::host
