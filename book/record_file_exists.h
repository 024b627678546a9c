#pragma once
#include <string>

// True when the named file opens as a file of records of that size; proves
// only that it opens, not that a record can be read.
bool RecordFileExists(const std::string& name, int recordSize);
