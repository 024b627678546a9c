// The programs that do a part of calvorna's work in a process of their own
// (calvorna-exchange for the commands, calvorna-serve for the web pages,
// calvorna-pdf for PDF printing), so that the libraries they need stay out of
// the full-screen program, as git runs its sub-programs.
//
// A helper is looked for beside the running program (a build tree), then in
// the helper directory found from the program's own place (../libexec/calvorna
// from bin/, ../../../libexec/calvorna from the program disk that bin/ links
// into), then in the helper directories of the install prefix and of the
// package, for a copy of the program elsewhere (CALVORNA.EXE in an
// installation).
#pragma once
#include <string>
#include <vector>

namespace helper {

// The directories looked in for the program at selfExe, in order.
std::vector<std::string> SearchDirs(const std::string& selfExe);

// The running program's own file; empty when the system does not say.
std::string SelfExe();

// The helper's path, or empty when no directory holds it as a program.
std::string Find(const std::string& name);

// "calvorna-exchange is not installed (looked in DIR, DIR, ...)".
std::string NotFoundMessage(const std::string& name);

// Runs the helper in this process's place, argv[0] its name and then args,
// with what stdio holds sent first (a caller flushes its own C++ streams:
// <iostream> here would set up the standard streams in every program).
// Returns only when it could not: the reason, for a message.
std::string Exec(const std::string& name, const std::vector<std::string>& args);

}  // namespace helper
