// CALVORNA.CFG: where every program that opens the book reads it, and the
// program-wide paths it gives.
#pragma once
#include <optional>

#include "common/config_record.h"

// Reads CALVORNA.CFG from the current directory; empty when it is missing,
// cannot be opened or is shorter than one record.
std::optional<ConfigRecord> LoadConfiguration();
// Sets the program-wide paths from the record, changing to the install
// directory on a hard-disk layout.
void ApplyConfiguration(const ConfigRecord& config);
