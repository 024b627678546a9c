// SAVE SETUP/INSTALL: the configuration file and, for a hard disk, the copy
// of every program and data file into the install directory.
#pragma once
#include <string>
#include <vector>

void Install();

// The install list in copying order; binary unless `text`.
struct InstallFile {
  std::string name;
  bool text = false;
  int dataDisk = 0;  // 1..3: asked for before the copy
};
std::vector<InstallFile> InstallFiles();

// Each copies one file; true on failure (the destination is then absent).
// `error` receives the DOS error number of the failure. A copy goes to a
// temporary file first and takes its own name only once every byte is
// written and the file is closed, so a failed or interrupted copy never
// leaves a file under an installed name.
bool CopyBinaryFile(const std::string& source, const std::string& destination, int& error);
bool CopyTextFile(const std::string& source, const std::string& destination, int& error);
