// CVNSETUP: the installer. It chooses a drive layout, a printer and an
// install directory, writes CALVORNA.CFG on the program disk and, for a hard
// disk, copies the program and data files into the install directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/config_record.h"

struct SetupState {
  std::string StartDir;  // the program disk's directory, e.g. "A:\"
  ConfigRecord Config;   // written as the one record of CALVORNA.CFG
  int MenuItem = 1;      // 1..4 of the SETUP OPTIONS bar
  bool ErrorFlag = false;
  bool AbortFlag = false;
  // The first failure in words, shown on the final screen under the
  // aborted-due-to-errors line.
  std::string ErrorDetail;
  // Free bytes of a drive (0 = current); tests stand in for a nearly full disk.
  int64_t (*FreeBytes)(char drive) = nullptr;
};
extern SetupState Installer;
void ResetSetup();

// Least free space on the hard disk for an installation.
constexpr int64_t InstallBytesNeeded = 1484800;

// Runs the whole installer on the installed host; returns the exit code (0).
int RunSetup();
// The final screen's messages, blank-trimmed, one a line: what a terminal
// face prints once the screen is gone.
std::string SetupFinalReport();

// --- Pieces, in the order the installer uses them ---
void SetupHeader();
void SetupOptionsScreen();
void DrawSetupOptionsBar();
void SetupMenuLoop();
void SelectDriveLayout();
void SelectHardDrive();
void EnterInstallDir();
// Cuts the last name part to 8.3 and drops trailing "." and "\"; an empty
// result becomes "CALVORNA". Pure: the dialog redraws its own line.
std::string NormaliseInstallDir(std::string dir);
uint8_t SelectPrinter();
void Install();
// Each copies one file; true on failure (the destination is then absent).
// `error` receives the DOS error number of the failure.
bool CopyBinaryFile(const std::string& source, const std::string& destination, int& error);
bool CopyTextFile(const std::string& source, const std::string& destination, int& error);
int DriveNumber(char letter);  // 'C' 3 .. 'Z' 26, anything else 0

// The install list in copying order; binary unless `text`.
struct InstallFile {
  std::string name;
  bool text = false;
  int dataDisk = 0;  // 1..3: asked for before the copy
};
std::vector<InstallFile> InstallFiles();
// "A:\" + "X" -> "A:\X", "A:\DIR" + "X" -> "A:\DIR\X".
std::string JoinDir(const std::string& dir, const std::string& name);
