// The main program's start-up, menu and shutdown.
#pragma once

// Runs CALVORNA on the installed host, from reading the configuration to
// shutdown; returns the exit code.
int RunCalvorna();
