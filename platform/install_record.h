// The host's note of the last hard-disk installation: which host directory
// each DOS drive was and which host directory the installation went into.
// The installer writes it; the main program reads it to start there when it
// is given nothing else. A small text file of "key=value" lines:
//
//   install-dir=/home/cook/CALVORNA
//   drive-A=/usr/lib/calvorna/disk
//   drive-C=/home/cook
#pragma once
#include <string>
#include <vector>

#include "platform/drive_options.h"

struct InstallRecord {
  std::vector<DriveMapping> drives;
  std::string installDir;  // host directory holding CALVORNA.CFG
};

namespace install_record {

// $XDG_CONFIG_HOME/calvorna/installation; XDG_CONFIG_HOME unset, empty or
// relative means `home`/.config. xdgConfigHome may be null.
std::string PathFor(const std::string& home, const char* xdgConfigHome);

std::string Format(const InstallRecord& record);
// False when the text names no install directory or no drive, or a line is
// not understood (lines starting with "#" and blank lines are skipped).
bool Parse(const std::string& text, InstallRecord& out);

bool Read(const std::string& path, InstallRecord& out);
// Writes through a temporary file and a rename, creating the directories on
// the way. Returns an error message, empty when it was written. A directory
// with a line end in its name is refused: the file could not hold it.
std::string Write(const std::string& path, const InstallRecord& record);

}  // namespace install_record
