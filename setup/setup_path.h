// The install-directory dialog and the cutting of its name to DOS lengths.
#pragma once
#include <string>

void EnterInstallDir();
// Cuts the last name part to 8.3 and drops trailing "." and "\"; an empty
// result becomes "CALVORNA". Pure: the dialog redraws its own line.
std::string NormaliseInstallDir(std::string dir);
