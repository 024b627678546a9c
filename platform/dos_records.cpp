// Record files: fixed-size records at offsets record x size, no header.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_host.h"

namespace dos {
namespace {

int OpenLocated(RecordFile& f, const host::Located& at, int flags, int recordSize) {
  int fd = open(at.HostPath().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return ErrnoToDos(errno);
  // The descriptor and record size are stored only once open has succeeded, so a failed open
  // leaves f closed, as Prepare left it. O_NOFOLLOW makes a symbolic link in the last path
  // component fail instead of being followed.
  f.fd = fd;
  f.recordSize = recordSize;
  f.dosName = FormatName(at.name);
  return doserr::None;
}

// Shared start of both opens: an old handle closed, the name looked up.
int Prepare(RecordFile& f, const std::string& name, int recordSize, host::Located& at) {
  // Closing comes before every check, so a reused RecordFile never stays on its earlier file when
  // the new open fails.
  if (f.fd >= 0) Close(f);
  // FileSizeRecords divides by the record size, so zero must not get past this point.
  if (recordSize < 1) return doserr::InvalidHandle;
  int rc = host::Locate(name, at);
  if (rc != doserr::None) return rc;
  if (at.IsRoot() || (at.found && at.entry.IsDir())) return doserr::AccessDenied;
  return doserr::None;
}

}  // namespace

int OpenExisting(RecordFile& f, const std::string& name, int recordSize, bool writable) {
  host::Located at;
  int rc = Prepare(f, name, recordSize, at);
  if (rc != doserr::None) return rc;
  if (!at.found) return doserr::FileNotFound;
  if (writable && at.entry.ReadOnly()) return doserr::AccessDenied;
  return OpenLocated(f, at, writable ? O_RDWR : O_RDONLY, recordSize);
}

int Create(RecordFile& f, const std::string& name, int recordSize) {
  host::Located at;
  int rc = Prepare(f, name, recordSize, at);
  // A missing file is no error here: at.found is false and O_CREAT makes it. FileNotFound from the
  // lookup itself is therefore passed on as PathNotFound.
  if (rc != doserr::None) return rc == doserr::FileNotFound ? doserr::PathNotFound : rc;
  if (at.found && at.entry.ReadOnly()) return doserr::AccessDenied;
  return OpenLocated(f, at, O_RDWR | O_CREAT | O_TRUNC, recordSize);
}

int Seek(RecordFile& f, int32_t record) {
  if (f.fd < 0) return doserr::InvalidHandle;
  if (record < 0) return doserr::SeekError;
  // Records count from 0: record 3 of 128 bytes starts at byte 384. The cast comes before the
  // multiplication so that the product is not computed in 32-bit int.
  off_t offset = static_cast<off_t>(record) * f.recordSize;
  if (lseek(f.fd, offset, SEEK_SET) < 0) return doserr::SeekError;
  return doserr::None;
}

int ReadRecord(RecordFile& f, uint8_t* buffer) {
  if (f.fd < 0) return doserr::InvalidHandle;
  size_t size = static_cast<size_t>(f.recordSize), got = 0;
  int rc = host::ReadUpTo(f.fd, buffer, size, got);
  // A short record is padded and still reported: with size 128 and 100 bytes read, bytes 100 to
  // 127 become zero and the result is DiskRead. The caller's buffer thus holds no leftovers from
  // an earlier record.
  if (got < size) std::memset(buffer + got, 0, size - got);
  if (rc != doserr::None) return rc;
  return got == size ? doserr::None : doserr::DiskRead;
}

int WriteRecord(RecordFile& f, const uint8_t* buffer) {
  if (f.fd < 0) return doserr::InvalidHandle;
  return host::WriteAll(f.fd, buffer, static_cast<size_t>(f.recordSize));
}

// Here count is in bytes, not records, and a short read is no error: the caller must compare got
// with count.
int ReadBlock(RecordFile& f, uint8_t* buffer, int count, int& got) {
  got = 0;
  if (f.fd < 0 || count < 0) return doserr::InvalidHandle;
  size_t n = 0;
  int rc = host::ReadUpTo(f.fd, buffer, static_cast<size_t>(count), n);
  got = static_cast<int>(n);
  return rc;
}

int WriteBlock(RecordFile& f, const uint8_t* buffer, int count) {
  if (f.fd < 0 || count < 0) return doserr::InvalidHandle;
  return host::WriteAll(f.fd, buffer, static_cast<size_t>(count));
}

int32_t FileSizeRecords(RecordFile& f) {
  struct stat st {};
  if (f.fd < 0 || fstat(f.fd, &st) != 0) return -1;
  // The division drops a partial record at the end: 300 bytes in records of 128 count as 2.
  return static_cast<int32_t>(CapBytes(static_cast<uint64_t>(st.st_size) / static_cast<uint64_t>(f.recordSize)));
}

int KeepExecutable(const RecordFile& from, RecordFile& to) {
  struct stat source {}, copy {};
  if (from.fd < 0 || to.fd < 0) return doserr::InvalidHandle;
  if (fstat(from.fd, &source) != 0 || fstat(to.fd, &copy) != 0) return ErrnoToDos(errno);
  if ((source.st_mode & 0111) == 0) return doserr::None;
  // Shifting the read bits right by two turns them into execute bits, so whoever may read the copy
  // may run it: 0640 becomes 0750.
  const mode_t mode = (copy.st_mode & 07777) | ((copy.st_mode & 0444) >> 2);
  if (fchmod(to.fd, mode) != 0) return ErrnoToDos(errno);
  return doserr::None;
}

int Close(RecordFile& f) {
  if (f.fd < 0) return doserr::InvalidHandle;
  int rc = close(f.fd) == 0 ? doserr::None : ErrnoToDos(errno);
  // The handle is forgotten even when close fails, since the number may already belong to another
  // file and must not be closed twice.
  f.fd = -1;
  return rc;
}

}  // namespace dos
