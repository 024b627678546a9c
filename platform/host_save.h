// A whole host file (not a DOS one: any name) replaced so that a failure anywhere leaves the old one: the
// bytes go to a new file beside it (created, never opened through a link),
// which is synced and renamed over the old one; then the directory is synced.
#pragma once
#include <string>
#include <sys/types.h>
#include <unistd.h>

// The calls a save makes, so a test can make any one of them fail.
struct SaveCalls {
  ssize_t (*write)(int, const void*, size_t) = ::write;
  int (*fsync)(int) = ::fsync;
  int (*close)(int) = ::close;
  int (*rename)(const char*, const char*) = ::rename;
};

namespace host_save {
// False, with the reason, when any step failed; the new file is gone then.
// Only a failed sync of the directory comes after the rename: the new file
// is in place, but not known to be on the disk.
// `errnum`, when given, takes the system's error number of the failed step.
bool SaveWhole(const std::string& path, const std::string& bytes, std::string& error, const SaveCalls& calls = {},
               int* errnum = nullptr);
}  // namespace host_save
