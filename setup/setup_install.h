// SAVE SETUP/INSTALL: the configuration file and, for a hard disk, the copy
// of every program and data file into the install directory.
#pragma once
#include <cstdint>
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
// What a hard-disk installation writes: the sizes of the install list's
// files in the start directory (a missing one counts 0, the configuration
// file its one record).
int64_t InstallFilesBytes();
// Least free space a drive must have to be chosen: the larger of the old
// fixed figure and what the copy will really write.
int64_t InstallSpaceNeeded();
