// DOS disk, directory and file services over host directories mounted as
// drives. Every service returns a DOS error number (0 for success) the way the
// old services did; paths are DOS paths ("C:\DIR\FILE.EXT", relative ones
// resolve against the current drive and directory).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace doserr {
constexpr int None = 0;
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int TooManyFiles = 4;
constexpr int AccessDenied = 5;
constexpr int InvalidHandle = 6;
constexpr int InvalidDrive = 15;
constexpr int NoMoreFiles = 18;
constexpr int DriveNotReady = 152;
constexpr int DiskRead = 100;   // read past the end of a file
constexpr int DiskWrite = 101;  // disk full
}  // namespace doserr

namespace dosattr {
constexpr uint8_t ReadOnly = 0x01, Hidden = 0x02, System = 0x04, VolumeId = 0x08, Directory = 0x10, Archive = 0x20;
constexpr uint8_t AnyFile = 0x3F;
}  // namespace dosattr

namespace dos {

// Drive table: drive letter -> host directory. Unmapped drives are "not ready".
void ResetDrives();
void MountDrive(char drive, const std::string& hostDir);
bool DriveReady(char drive);
std::string HostRoot(char drive);  // empty when not mapped
// Sets the current drive and directory from a host directory; when it lies
// outside every mapped drive, the root of C: (or of the first mapped drive).
void SetStartDirectory(const std::string& hostDir);

char CurrentDrive();
std::string CurrentDir(char drive = 0);  // "C:\CALVORNA" or "C:\"; 0 = current drive
int ChangeDir(const std::string& path);   // a leading "X:" changes the drive too
int MakeDir(const std::string& path);
int RemoveDir(const std::string& path);
// Free and total bytes, capped at 2,147,483,647; -1 for a drive that is not ready.
int64_t DiskFree(char drive = 0);
int64_t DiskSize(char drive = 0);
std::string ExpandPath(const std::string& name);  // full DOS path, upper case

struct SearchRec {
  std::string name;  // DOS 8.3 name as listed
  uint8_t attr = 0;
  int32_t size = 0;
  uint32_t time = 0;  // packed DOS date (high word) and time (low word)
  // Search state.
  std::vector<SearchRec>* pending = nullptr;
  std::vector<std::string> matches;
  size_t next = 0;
  std::string dir;
  uint8_t wantAttr = 0;
};
int FindFirst(const std::string& mask, uint8_t attr, SearchRec& rec);
int FindNext(SearchRec& rec);

// Record files: fixed-size records, no header.
struct RecordFile {
  int fd = -1;
  int recordSize = 128;
  std::string dosName;
};
int OpenExisting(RecordFile& f, const std::string& name, int recordSize, bool writable = true);
int Create(RecordFile& f, const std::string& name, int recordSize);  // truncates
int Seek(RecordFile& f, int32_t record);
// Reads a whole record; a short read fails with DiskRead and fills what it got.
int ReadRecord(RecordFile& f, uint8_t* buffer);
int WriteRecord(RecordFile& f, const uint8_t* buffer);
// Byte blocks for copying: reads up to count bytes, reports how many came.
int ReadBlock(RecordFile& f, uint8_t* buffer, int count, int& got);
int WriteBlock(RecordFile& f, const uint8_t* buffer, int count);
int32_t FileSizeRecords(RecordFile& f);
int Close(RecordFile& f);

// Whole-file helpers.
int ReadFileBytes(const std::string& name, std::string& bytes);
// Writes via a temporary file and a rename, so a failed write never spoils a good file.
int WriteFileBytes(const std::string& name, const std::string& bytes);
// Text lines ended by CR LF, CR or LF; a byte 26 ends the text.
int ReadTextLines(const std::string& name, std::vector<std::string>& lines);
bool TextFileExists(const std::string& name);

int Delete(const std::string& name);
int Rename(const std::string& oldName, const std::string& newName);

}  // namespace dos
