// The notice a program shows when another one has the same book open; the
// caller ends without changing anything once the cook has read it.
#pragma once
#include <sys/types.h>

void ShowBookInUse(pid_t holder);
