// Test helper: TempDirs mounted as DOS drives, with the DOS state reset before
// and after, so a test never sees another test's drives or directories.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "support/rig.h"

// Clears the drive table and every current directory; current drive C:.
void ResetDosState();
// Maps a drive letter to a TempDir (at its root).
void MountTempDrive(char drive, const TempDir& dir);

// Mounts the drives for its lifetime; the first one becomes the current drive.
class MountedDrives {
 public:
  MountedDrives(std::initializer_list<std::pair<char, const TempDir*>> drives);
  ~MountedDrives();
  MountedDrives(const MountedDrives&) = delete;
  MountedDrives& operator=(const MountedDrives&) = delete;
};

// For its lifetime, host files cannot grow beyond `bytes`: writes past that
// fail as on a full disk (a file size limit, which holds for root too).
class DiskFullAfter {
 public:
  explicit DiskFullAfter(uint64_t bytes);
  ~DiskFullAfter();
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

 private:
  uint64_t oldSoft_ = 0;
  void (*oldHandler_)(int) = nullptr;
};
