// The sub-commands of calvorna that run without a terminal, and the one table
// that knows them: each row names the command, its function and what it needs
// set up before it runs. Help is printed from the table.
//
// Every command prints one line per item it handled and ends with an exit
// status: 0 when everything asked for was done, 1 when some item failed or
// was skipped, 2 for a usage error.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace exitcode {
constexpr int Done = 0;
constexpr int SomeFailed = 1;
constexpr int Usage = 2;
}  // namespace exitcode

// What a command needs before it runs.
namespace needs {
constexpr unsigned Nothing = 0;
constexpr unsigned Book = 1;        // the book found and its index loaded
constexpr unsigned WritesBook = 2;  // and its index and data files open for writing
constexpr unsigned Plan = 4;        // and its meal plan read
constexpr unsigned LocksLater = 8;  // a writer that reads its inputs first, then calls TakeCommandLock
}  // namespace needs

// The book's lock for a writing command, then the book's recovery under it
// (a save a killed run left is finished or undone). Empty when the command
// may write now, else why not.
std::string TakeCommandLock();

struct CommandIo {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  std::string workingDir;  // the host directory relative names are taken from
};

struct OptionRule {
  const char* name;  // "--format"
  bool takesValue;
};

struct SubCommand {
  const char* name;
  int (*run)(const std::vector<std::string>& args, CommandIo& io);
  unsigned needs;
  const char* synopsis;  // options after the name
  const char* summary;   // one line
  const char* details;   // more lines for "calvorna help NAME", may be empty
  // An option with which a command that writes the book writes nothing
  // ("--dry-run"), so that it runs on a book it could not write; or nullptr.
  const char* writesNothingWith = nullptr;
  // The command's own options, by which that option is found as the command
  // itself will read it (never as another option's value).
  const std::vector<OptionRule>* options = nullptr;
};

extern const SubCommand SubCommands[];
extern const int SubCommandCount;

// nullptr when there is no such command.
const SubCommand* FindSubCommand(const std::string& name);

// Runs args[0] with the rest as its arguments: book options taken out, the
// book opened when the row says so, then the command. home and workingDir
// are the host's.
int RunSubCommand(std::vector<std::string> args, CommandIo& io, const std::string& home);

// The command list for --help: one line per row of the table.
std::string SubCommandsHelp();

// --- Argument parsing shared by the commands ---
struct ParsedArgs {
  std::vector<std::pair<std::string, std::string>> options;  // in the order given
  std::vector<std::string> operands;
  std::string error;  // not empty: a usage error
  bool Has(const std::string& name) const;
  // The last value given for the option; fallback when it is not there.
  std::string Value(const std::string& name, const std::string& fallback = {}) const;
};
// "--opt value", "--opt=value", flags, operands ("-" is an operand; "--"
// ends the options). An unknown option is an error.
ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<OptionRule>& rules);

// Reads a whole decimal number in [low, high]; false otherwise.
bool ParseNumber(const std::string& text, int low, int high, int& value);

// Prints "calvorna NAME: message" and the command's synopsis; returns 2.
int UsageError(CommandIo& io, const std::string& command, const std::string& message);

// The program's entry for a sub-command: argv[1] is its name. Runs on the
// console-less face with the process's standard streams.
int RunCommandLine(int argc, char** argv);
