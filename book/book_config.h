// CALVORNA.CFG: where every program that opens the book reads it, and the
// program-wide paths it gives.
#pragma once
#include <optional>
#include <string>

#include "common/config_record.h"

// Reads CALVORNA.CFG from the current directory; empty when it is missing,
// cannot be opened or is shorter than one record.
std::optional<ConfigRecord> LoadConfiguration();
// The same for a configuration file by its DOS name (the installer's, in the
// directory it starts in).
std::optional<ConfigRecord> ReadConfigFile(const std::string& dosName);
// The CALVORNA.CFG of a host directory that no drive need stand for, under
// the name DOS sees it by; empty as above.
std::optional<ConfigRecord> ConfigFileIn(const std::string& hostDir);
// Sets the program-wide paths from the record, changing to the install
// directory on a hard-disk layout.
void ApplyConfiguration(const ConfigRecord& config);
