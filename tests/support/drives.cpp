/*
 * Sets up DOS drives and a simulated full disk for the length of a scope, each undone by its
 * destructor. Both act on state of the whole process, so other code running meanwhile is affected
 * too.
 */
#include "support/drives.h"

#include <sys/resource.h>

#include <csignal>

#include "platform/dos.h"

void ResetDosState() { dos::ResetDrives(); }

void MountTempDrive(char drive, const TempDir& dir) { dos::MountDrive(drive, dir.path().string()); }

MountedDrives::MountedDrives(std::initializer_list<std::pair<char, const TempDir*>> drives) {
  ResetDosState();
  for (const auto& [letter, dir] : drives) MountTempDrive(letter, *dir);
  if (drives.size() > 0) dos::Dos.current = drives.begin()->first;
}

MountedDrives::~MountedDrives() { ResetDosState(); }

DiskFullAfter::DiskFullAfter(uint64_t bytes) {
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead
  rlimit lim{};
  getrlimit(RLIMIT_FSIZE, &lim);
  oldSoft_ = lim.rlim_cur;
  // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft one
  // again without privileges.
  lim.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &lim) != 0) ADD_FAILURE() << "cannot limit the file size";
}

DiskFullAfter::~DiskFullAfter() {
  rlimit lim{};
  getrlimit(RLIMIT_FSIZE, &lim);
  lim.rlim_cur = oldSoft_;
  setrlimit(RLIMIT_FSIZE, &lim);
  // The signal's old handling returns only after the limit is lifted.
  std::signal(SIGXFSZ, oldHandler_);
}
