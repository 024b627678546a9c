// DOS disk, directory and file services over host directories mounted as
// drives. Every service returns a DOS error number (0 for success) the way the
// old services did; paths are DOS paths ("C:\DIR\FILE.EXT", relative ones
// resolve against the current drive and directory).
//
// Names: upper case, "\" or "/" between parts, "." and ".." (which stops at
// the root). A part longer than 8.3 is cut to 8 characters of name and 3 of
// extension, as the old services did; a part with a character DOS does not
// allow, two dots or no name is refused: 3 when it names a directory, 2 when
// it is the last part (6 for the last part of a FindFirst mask).
//
// Host directories: names are looked up case-insensitively, afresh at every
// call. Host entries whose names are not DOS 8.3 names (long names, dot files,
// spaces, non-ASCII bytes) and symbolic links are invisible: never listed,
// never reached, so no DOS path leads outside its drive's directory. When two
// host names differ only in case, the one first in byte order is the one DOS
// sees. New files and directories get the upper-case DOS name. A host file
// without write permission for its owner is read-only: listed with that
// attribute, and it cannot be opened for writing, replaced or deleted (5).
// Nothing on a host is hidden or system.
#pragma once
#include <csignal>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace doserr {
constexpr int None = 0;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyFiles = 4;
constexpr int AccessDenied = 5;
constexpr int InvalidHandle = 6;  // also: invalid characters in a find mask
constexpr int InvalidDrive = 15;
constexpr int RemoveCurrentDir = 16;
constexpr int NotSameDevice = 17;
constexpr int NoMoreFiles = 18;
constexpr int SeekError = 25;
constexpr int DriveNotReady = 152;
constexpr int DiskRead = 100;   // read past the end of a file
constexpr int DiskWrite = 101;  // disk full
}  // namespace doserr

namespace dosattr {
constexpr uint8_t ReadOnly = 0x01, Hidden = 0x02, System = 0x04, VolumeId = 0x08, Directory = 0x10, Archive = 0x20;
constexpr uint8_t AnyFile = 0x3F;
}  // namespace dosattr

namespace dos {

// Module state: the drive table and the current directory of every drive.
struct DosDrive {
  std::string hostRoot;           // empty: not mapped, "not ready"
  std::vector<std::string> dir;   // current directory below the root, DOS parts
};
// The date of the machine's clock, as DOS's get-date service gives it.
struct DosDate {
  int year = 1980;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};
// Real size of a drive's file system in bytes, before any cap.
struct DriveSpace {
  uint64_t total = 0;
  uint64_t free = 0;
};
struct DosState {
  char current = 'C';
  DosDrive drives[26];
  // Where the figures come from: nullptr asks the host file system. A test sets
  // it to stand for a drive of any size. False: the drive cannot be read.
  bool (*MeasureDrive)(const std::string& hostRoot, DriveSpace& out) = nullptr;
  // Where today's date comes from: nullptr reads the host's local clock; a
  // test sets it to stand for any day.
  DosDate (*ReadDate)() = nullptr;
};
extern DosState Dos;

// Drive table: drive letter -> host directory. Unmapped drives are "not ready".
void ResetDrives();  // unmaps everything; current drive C:
void MountDrive(char drive, const std::string& hostDir);  // at its root
bool DriveReady(char drive);
std::string HostRoot(char drive);  // empty when not mapped
// Sets the current drive and directory from a host directory: the mapped drive
// whose root contains it (the longest such root wins) with the directory below
// that root; a host directory name on the way that DOS cannot see ends the walk
// at its parent. When it lies outside every mapped drive: the root of C:, or of
// the first mapped drive in letter order when C: is not mapped.
void SetStartDirectory(const std::string& hostDir);

char CurrentDrive();
std::string CurrentDir(char drive = 0);  // "C:\CALVORNA" or "C:\"; 0 = current drive
int ChangeDir(const std::string& path);   // a leading "X:" changes the drive too ("X:" alone only the drive)
int MakeDir(const std::string& path);     // 5 when the name exists already
int RemoveDir(const std::string& path);   // 5 when not empty, 16 for a current directory
// Free, total and used bytes, each capped on its own at 2,147,483,647 (used is
// worked out from the real figures first); -1 for a drive that is not ready.
int64_t DiskFree(char drive = 0);
int64_t DiskSize(char drive = 0);
int64_t DiskUsed(char drive = 0);
// Today by the local clock.
DosDate GetDate();
std::string ExpandPath(const std::string& name);  // full DOS path, upper case
// The host path of an existing DOS file or directory; empty when there is none.
std::string HostPathOf(const std::string& name);

// --- Names, without the host (pure) ---
struct DosName {
  char drive = 0;
  std::vector<std::string> parts;  // from the root; upper-case 8.3 parts
};
// Resolves a DOS name against the current drive and directories of `state`.
// With mask set, the last part may hold "*" and "?" and may be empty (a name
// ending in "\" or ":"). Errors: 15 bad drive letter, 3 bad directory part,
// 2 bad last part (6 with mask).
int NormalizeName(const std::string& name, const DosState& state, DosName& out, bool mask = false);
std::string FormatName(const DosName& name);  // "C:\DIR\FILE.EXT", "C:\" for the root
// One name part: upper case, cut to 8.3; false when DOS would refuse it.
bool NormalizePart(const std::string& part, std::string& out, bool wildcards = false);
// A host directory entry name as DOS sees it; false when it is invisible.
bool HostNameToDos(const std::string& hostName, std::string& out);
// Classic 8.3 matching: name and extension apart, "*" fills the rest of its part,
// "?" matches any character or none at the end of a part.
bool MatchesMask(const std::string& dosName, const std::string& mask);
// Byte counts as a program of that era reads them.
int64_t CapBytes(uint64_t bytes);
// Packed DOS date (high word) and time (low word) of a host time, local time;
// clamped to the years 1980 to 2107.
uint32_t PackDosTime(std::time_t t);
// Host errno -> DOS error number (table in dos_errors.cpp).
int ErrnoToDos(int err);

// --- Directory search ---
struct FoundEntry {
  std::string name;
  uint8_t attr = 0;
  int32_t size = 0;
  uint32_t time = 0;
};
struct SearchRec {
  std::string name;  // DOS 8.3 name as listed
  uint8_t attr = 0;
  int32_t size = 0;
  uint32_t time = 0;  // packed DOS date (high word) and time (low word)
  // Search state: the matches found by FindFirst, sorted by name.
  std::vector<FoundEntry> matches;
  size_t next = 0;
};
// attr 0: ordinary files only; with Directory: directories too. "." and ".."
// are not listed. Errors: 3 directory missing, 6 bad mask, 18 no match,
// 152 drive not ready; FindNext after the last match: 18.
int FindFirst(const std::string& mask, uint8_t attr, SearchRec& rec);
int FindNext(SearchRec& rec);

// Record files: fixed-size records, no header.
struct RecordFile {
  int fd = -1;
  int recordSize = 128;
  std::string dosName;
};
// 2 missing, 3 directory missing, 5 a directory or not allowed.
int OpenExisting(RecordFile& f, const std::string& name, int recordSize, bool writable = true);
int Create(RecordFile& f, const std::string& name, int recordSize);  // truncates
int Seek(RecordFile& f, int32_t record);  // 25 for a negative record
// Reads a whole record; a short read fails with DiskRead, keeps the bytes that
// came at the front of the buffer and zeroes the rest of the record.
int ReadRecord(RecordFile& f, uint8_t* buffer);
// Writes in place (never shortens the file); disk full gives DiskWrite.
int WriteRecord(RecordFile& f, const uint8_t* buffer);
// Byte blocks for copying: reads up to count bytes, reports how many came
// (0 at the end of the file, which is not an error).
int ReadBlock(RecordFile& f, uint8_t* buffer, int count, int& got);
int WriteBlock(RecordFile& f, const uint8_t* buffer, int count);
int32_t FileSizeRecords(RecordFile& f);  // -1 for a file that is not open
// DOS files have no execute permission, but a copied program must still run
// on the host: `to` becomes executable wherever it is readable when `from`
// is executable at all. Nothing changes for other files.
int KeepExecutable(const RecordFile& from, RecordFile& to);
int Close(RecordFile& f);                // 6 when it was not open

// Replacing a file whole: the bytes go to a temporary file beside the target,
// whose host name DOS cannot see, and take the target's name by one rename once
// every byte is on the disk. Whoever reads the name, even after the process was
// killed half-way, finds either the old file or the new one, never a mixture.
struct Replacement {
  int fd = -1;
  std::string tempPath;
  std::string targetPath;
};
// 3 directory missing, 5 a directory, read-only or a link by that name.
int BeginReplace(Replacement& r, const std::string& name);
int WriteReplace(Replacement& r, const uint8_t* bytes, size_t count);  // DiskWrite on failure
int CommitReplace(Replacement& r);  // syncs, closes and renames; abandons on failure
void AbandonReplace(Replacement& r);  // removes the temporary file

// A seam for the crash tests: `beforeStep` runs before each step of a
// replacement ("open", "sync", "rename"), before every write to any file
// ("write"), and before a file is renamed ("move") or deleted ("delete"),
// with the host path of the file concerned ("" for a write),
// and writes are cut into pieces of at most `chunkBytes` (0: whole), so a
// test can stop the process between any two of them.
struct ReplaceProbe {
  void (*beforeStep)(const char* step, const char* hostPath) = nullptr;
  size_t chunkBytes = 0;
};
extern ReplaceProbe ReplaceSteps;

// Whole-file helpers.
int ReadFileBytes(const std::string& name, std::string& bytes);
// Writes via a temporary file in the same directory and a rename, so a failed
// write never spoils a good file; a failed write removes the temporary file
// and gives DiskWrite, a temporary file that cannot be made the host's error.
int WriteFileBytes(const std::string& name, const std::string& bytes);
// Text lines ended by CR LF, CR or LF; a byte 26 ends the text. A line end at
// the very end does not start another line; an empty file has no lines.
int ReadTextLines(const std::string& name, std::vector<std::string>& lines);
// The same lines of a text in memory (a file from another program, read whole).
std::vector<std::string> SplitTextLines(std::string_view bytes);
// Writes each line followed by CR LF, through WriteFileBytes.
int WriteTextLines(const std::string& name, const std::vector<std::string>& lines);
bool TextFileExists(const std::string& name);

// The temporary file of a whole-file write that is under way, in a fixed
// buffer so that a signal handler can remove it (a write that ends, well or
// badly, removes or renames it itself).
struct PendingTempFile {
  char path[4096] = {};
  volatile sig_atomic_t armed = 0;
};
extern PendingTempFile PendingTemp;
// Unlinks the pending temporary file, if any; async-signal-safe.
void RemovePendingTemp();
// Temporary files that WriteFileBytes leaves in a host directory only when its
// process was killed: ".cvn-<pid>-<n>". Removes those in the directory `dir`
// (a DOS path) whose process no longer runs; returns how many went.
int RemoveStaleTempFiles(const std::string& dir);

int Delete(const std::string& name);  // 2 missing, 5 a directory or read-only
int Rename(const std::string& oldName, const std::string& newName);  // 2 source missing, 5 target exists

}  // namespace dos
