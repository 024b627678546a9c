/*
 * Tests for a record file by opening it and closing it again.
 */
#include "book/record_file_exists.h"

#include "platform/dos.h"

bool RecordFileExists(const std::string& name, int recordSize) {
  dos::RecordFile f;
  if (dos::OpenExisting(f, name, recordSize, false) != doserr::None) return false;
  dos::Close(f);
  return true;
}
