// The drives a program is given and where it starts: --drive X=DIR and
// --dir DIR mean the same to the full-screen programs, the commands and the
// web pages, and one routine mounts them.
#pragma once
#include <string>
#include <vector>

struct DriveMapping {
  char letter = 'C';
  std::string hostDir;
};

// "C=/home/cook" as the drive it maps; an error message for a malformed
// value (empty when it was read).
std::string ParseDriveOption(const std::string& value, DriveMapping& out);

// Mounts every given drive (a later one for the same letter wins), C: as
// `home` when none names it, and makes `startDir` the DOS current directory.
// Returns an error message (empty when all went well) for a drive or home
// directory that is missing.
std::string MountDrives(const std::vector<DriveMapping>& drives, const std::string& home, const std::string& startDir);

// A directory a drive or an installation may stand in: true for a directory
// or a link to one; false for "", anything else, or what cannot be looked at.
bool IsDirectory(const std::string& path);

// $HOME, else the password database's home directory, else "/".
std::string HomeDirectory();

// Where a command's name stands in the arguments after the program name:
// the first one when only --drive and --dir (with their values) come before
// it, as in "calvorna --drive C=DIR list"; -1 when no argument is a command
// word (the full-screen program's own options).
int CommandWordAt(const std::vector<std::string>& args);
