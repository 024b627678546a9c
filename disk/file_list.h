// The search-mask dialog, the directory scan and the sorted file list. Disk
// options lists files with them; the notepad's file loading picks a file with
// them too.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One file found by a scan.
struct FileScanEntry {
  std::string name;  // DOS name, without directory
  int32_t size = 0;
  uint32_t time = 0;  // packed DOS date (high word) and time (low word)
};

constexpr int MaxScanFiles = 700;

// Result codes of ScanFiles; FileListError shows the box of each.
namespace scanresult {
constexpr int NoFiles = 0;       // the search ended normally (entries kept, maybe none)
constexpr int TooManyFiles = 1;  // more than MaxScanFiles matches
constexpr int FileNotFound = 2;
constexpr int DirectoryError = 4;
constexpr int DiskNotReady = 5;  // any other error, or a drive without free-space figures
constexpr int InvalidMask = 6;
constexpr int AccessDenied = 7;
}  // namespace scanresult

// Screens that a file list covers but that are not its own. Each module that
// lists files sets its routine when it starts and clears it when it ends:
// the notepad DrawNotepadOptionsPanel, which FileList calls (with
// Program.ActiveModule 3) before it shows an error box; Disk options
// DrawDiskOptionsScreen, which FileList calls (with Program.ActiveModule 5)
// before it shows the list.
struct FileListHooks {
  std::function<void()> DrawNotepadOptionsPanel;
  std::function<void()> DrawDiskOptionsScreen;
};
extern FileListHooks FileListHook;
void ResetFileListHooks();  // no screen of another module set

// The ENTER SEARCH MASK dialog: proposes Program.CurrentDirectory + "*.*"
// (cut to 32 characters) and edits it in place; the mask is empty after Esc.
void EnterSearchMask(std::string& mask);

// Ordinary files matching mask, at most MaxScanFiles, in the order the
// directory search gives them. Returns a scanresult code; entries is empty
// for every code but NoFiles.
int ScanFiles(const std::string& mask, std::vector<FileScanEntry>& entries);

// Sorts by name in ascending byte order.
void SortScanEntries(std::vector<FileScanEntry>& entries);

// The line a file list shows for one file: the name padded to 15, the size,
// blanks to 22, " Bytes".
std::string FileListLine(const FileScanEntry& entry);

// The box of a scan result code; waits for one key.
void FileListError(int code);

// Scans mask and shows the sorted list. Mode 'S' lets the cook pick a file
// and returns its name (without directory); mode 'L' only shows the list.
// Empty after Esc, when nothing matched or the scan failed (its box shown).
std::string FileList(const std::string& mask, char mode);

// The drive and directory part of a mask, up to and including its last "\"
// or ":"; Program.CurrentDirectory when it has neither. Always starts with a
// drive letter and ":" (Program.ActiveDrive when the mask has none).
std::string MaskDirectory(const std::string& mask);
