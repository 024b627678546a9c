// Start-up after the configuration file (book/book_config.h), and shutdown.
#pragma once

// Removes the temporary files that killed runs left behind in the program,
// data and current directories.
void SweepStaleTempFiles();
void ShowMissingConfiguration();
void Shutdown();
