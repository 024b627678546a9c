/*
 * Chooses where the program starts by mounting drives. The caller's request is mounted first, and
 * the recorded installation replaces it only if no drive was given and the start directory has no
 * configuration file that opens.
 */
#include "book/installation.h"

#include "book/book_files.h"
#include "book/record_file_exists.h"
#include "common/config_record.h"
#include "platform/drive_options.h"

namespace {

// A record whose directories have gone would start the program nowhere.
bool Usable(const InstallRecord& record) {
  if (!IsDirectory(record.installDir)) return false;
  for (const DriveMapping& d : record.drives)
    if (!IsDirectory(d.hostDir)) return false;
  return true;
}

}  // namespace

std::string FindInstallation(const StartRequest& request, StartPlace* place) {
  // Filled in before anything can fail, so the caller gets a defined place on every return.
  if (place) *place = StartPlace{false, request.startDir};
  std::string error = MountDrives(request.drives, request.home, request.startDir);
  if (!error.empty() || !request.drives.empty() || request.recordPath.empty()) return error;
  if (RecordFileExists(bookfile::Config, ConfigRecordSize)) return {};
  InstallRecord record;
  // A missing or stale record is no error: the drives mounted above simply stay.
  if (!install_record::Read(request.recordPath, record) || !Usable(record)) return {};
  if (!MountDrives(record.drives, request.home, record.installDir).empty()) {
    MountDrives(request.drives, request.home, request.startDir);  // as if there were no record
    return {};
  }
  if (place) *place = StartPlace{true, record.installDir};
  return {};
}
