// Copying a file of the book or of the program disk from one DOS name to
// another: the installer's copy, and any copy of the book a program makes.
#pragma once
#include <string>

// Each copies one file; true on failure (the destination is then absent).
// `error` receives the DOS error number of the failure. A copy goes to a
// temporary file first and takes its own name only once every byte is
// written and the file is closed, so a failed or interrupted copy never
// leaves a file under its name. A binary copy is byte for byte and keeps the
// source's execute permission; a text copy is line by line, with CR LF ends
// and lines cut to 255 characters.
bool CopyBinaryFile(const std::string& source, const std::string& destination, int& error);
bool CopyTextFile(const std::string& source, const std::string& destination, int& error);
