// The options panel's CREATE FILE, LOAD A FILE and RENAME FILE. Each ends with
// the text window restored and the panel repainted.
#pragma once
#include <string>

void CreateFileItem();
void LoadFileItem();
void RenameFileItem();
// The FILE CREATION ERROR box for a name that exists or a rename that failed.
void FileCreationErrorBox(const std::string& name);
