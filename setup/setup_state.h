// The installer's state for the whole run and the small rules every piece
// of it shares: where the first failure is kept and how names are joined.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/config_record.h"

struct SetupState {
  std::string StartDir;  // the program disk's directory, e.g. "A:\"
  ConfigRecord Config;   // written as the one record of CALVORNA.CFG
  int MenuItem = 1;      // 1..4 of the SETUP OPTIONS bar
  bool ErrorFlag = false;
  bool AbortFlag = false;
  // The first failure in words, shown on the final screen under the
  // aborted-due-to-errors line.
  std::string ErrorDetail;
  // Said once the terminal is restored: the start directory was an
  // installation, and which program disk was used instead.
  std::string ProgramDiskNote;
  // Free bytes of a drive (0 = current); tests stand in for a nearly full disk.
  int64_t (*FreeBytes)(char drive) = nullptr;
};
extern SetupState Installer;
void ResetSetup();

// Least free space on the hard disk for an installation.
constexpr int64_t InstallBytesNeeded = 1484800;

// The start directory's drive letter; 'A' before one is known.
char StartDriveLetter();
// "A:\" + "X" -> "A:\X", "A:\DIR" + "X" -> "A:\DIR\X".
std::string JoinDir(const std::string& dir, const std::string& name);
// A DOS error number in a few words ("disk full").
std::string DosErrorWords(int error);
// Records the first failure: sets the error flag and keeps its description.
void NoteFailure(const std::string& what, int dosError);

struct FinalMessage {
  int row;
  std::string text;
};
// The final screen's lines for the flags as they stand.
std::vector<FinalMessage> FinalMessages();
