/*
 * Mounts the drives for a start and decides whether the installation record should replace them.
 * FindInstallation first mounts what the request asks for, then turns to the record only if no
 * drives were given and the start directory has no CALVORNA.CFG. A record that can't be read or
 * used is passed over without an error, and place tells the caller which start was chosen.
 */
#include "shell/installation.h"

#include <filesystem>

#include "platform/dos.h"
#include "screen/record_file_exists.h"
#include "common/config_record.h"

namespace {

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string MountAndStart(const std::vector<DriveMapping>& drives, const std::string& home,
                          const std::string& startDir) {
  dos::ResetDrives();
  bool haveC = false;
  for (const DriveMapping& d : drives) {
    if (!IsDirectory(d.hostDir)) return "--drive " + std::string(1, d.letter) + ": no directory " + d.hostDir;
    dos::MountDrive(d.letter, d.hostDir);
    haveC = haveC || d.letter == 'C';
  }
  // Without a mapping for C, the home directory becomes drive C.
  if (!haveC) {
    if (!IsDirectory(home)) return "home directory " + home + " not found; give --drive C=DIR";
    dos::MountDrive('C', home);
  }
  dos::SetStartDirectory(startDir);
  return {};
}

// A record whose directories have gone would start the program nowhere.
bool Usable(const InstallRecord& record) {
  if (!IsDirectory(record.installDir)) return false;
  for (const DriveMapping& d : record.drives)
    if (!IsDirectory(d.hostDir)) return false;
  return true;
}

}  // namespace

std::string FindInstallation(const StartRequest& request, StartPlace* place) {
  if (place) *place = StartPlace{false, request.startDir};
  std::string error = MountAndStart(request.drives, request.home, request.startDir);
  if (!error.empty() || !request.drives.empty() || request.recordPath.empty()) return error;
  // The bare name relies on the start directory set by the mount above, so this test can't move
  // before it.
  if (RecordFileExists("CALVORNA.CFG", ConfigRecordSize)) return {};
  InstallRecord record;
  if (!install_record::Read(request.recordPath, record) || !Usable(record)) return {};
  if (!MountAndStart(record.drives, request.home, record.installDir).empty()) {
    // The failed call had already reset the drives and may have mounted some, so the requested
    // ones are mounted again.
    MountAndStart(request.drives, request.home, request.startDir);  // as if there were no record
    return {};
  }
  if (place) *place = StartPlace{true, record.installDir};
  return {};
}
