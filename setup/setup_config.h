// CALVORNA.CFG in the start directory, as the installer reads and writes it.
#pragma once

// Reads the record into Installer.Config; false when there is none to use.
bool ReadFirstConfiguration();
// Writes Installer.Config as CALVORNA.CFG in the start directory; false (with
// the failure noted) when it did not reach the disk.
bool WriteConfigFile();
