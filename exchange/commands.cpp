/*
 * Turns a command line into one run of a sub-command. RunCommandLine prepares signals, a host and
 * the standard streams, moves the command's word to the front and calls RunSubCommand. That finds
 * the row in SubCommands and lets its needs bits decide what comes first: opening the book,
 * checking that it can be written, taking its lock. Then the row's function runs, and its result
 * becomes the exit status unless standard output failed. Paths and lock state are shared through
 * Program, BookAccess and BookLock, so the book has to be opened before the write check and the
 * lock.
 */
#include "exchange/commands.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "book/book_files.h"
#include "book/book_lock.h"
#include "common/program_state.h"
#include "exchange/book_access.h"
#include "exchange/cmd_grocery.h"
#include "exchange/cmd_list.h"
#include "exchange/cmd_serve.h"
#include "exchange/export_command.h"
#include "exchange/import_recipe.h"
#include "platform/batch/batch_host.h"
#include "platform/dos.h"
#include "platform/drive_options.h"
#include "platform/printable.h"
#include "platform/terminal/terminal_main.h"
#include "recipes/recipe_store.h"

namespace {

// Declared ahead because the table holds its address, while its body looks names up in that same
// table.
int RunHelp(const std::vector<std::string>& args, CommandIo& io);

}  // namespace

// Help prints the rows in this order. A row that writes the book and has a dry-run option must
// give both that option and its rule list, or WritesNothing treats each run as a writing one.
const SubCommand SubCommands[] = {
    {"list", RunList, needs::Book, "[--category NAME] [--tsv]",
     "slot, category, title and serving size of each recipe",
     "  --category NAME  only the recipes of that category\n"
     "  --tsv            tab-separated columns, no padding\n"},
    {"grocery", RunGrocery, needs::Book | needs::Plan, "--from DAY [--days N] [--format text|md|json]",
     "the grocery list of days DAY to DAY+N-1 of the meal plan",
     "  --from DAY       first day of the plan's month\n"
     "  --days N         1 to 14 days, within the month (default: up to 14, to the month's end)\n"
     "  --format F       text (as printed, the default), md or json\n"},
    {"export", RunExport, needs::Book,
     "[--format mmf|cook|jsonld|json|md] [--category NAME] [--title TEXT] [--out DIR|FILE]",
     "recipes in an exchange format (default: all, our json)",
     "  --format F       mmf (Meal-Master), cook (Cooklang), jsonld (schema.org Recipe),\n"
     "                   json (every byte of the recipe, for import into another book), md\n"
     "  --category NAME  only the recipes of that category\n"
     "  --title TEXT     only the recipes whose title holds TEXT\n"
     "  --out DIR        one file per recipe in DIR (md adds index.md); an existing\n"
     "                   directory, or a name ending in /, which is made\n"
     "  --out FILE       every recipe in one file (cook: one recipe only)\n"},
    {"import", RunImport, needs::Book | needs::WritesBook | needs::LocksLater, "[--category NAME] [--dry-run] FILE|URL...",
     "store recipes of Meal-Master, Cooklang, JSON-LD, web page, json files",
     "  --category NAME  the category of every recipe stored (default: the file's own)\n"
     "  --dry-run        report what would be stored, write nothing\n"
     "  FILE             a file to read; - reads standard input\n"
     "  Each recipe goes to the first empty slot; what does not fit goes to RCPnn.TXT\n"
     "  beside the book, named after the slot.\n",
     "--dry-run", &ImportOptions},
    {"serve", RunServe, needs::Nothing, "[--listen HOST:PORT] [--token-file FILE]",
     "the book, meal plan and grocery list as web pages, read only",
     "  --listen HOST:PORT  default 127.0.0.1:8080; port 0 takes a free one. Any address\n"
     "                      but loopback needs the token printed in the address\n"
     "  --token-file FILE   the token, from a file only its owner may read\n"},
    {"help", RunHelp, needs::Nothing, "[COMMAND]", "print this list, or the options of one command", ""},
};
const int SubCommandCount = static_cast<int>(sizeof SubCommands / sizeof SubCommands[0]);

// The match is exact, case included. An empty name finds no row, which UsageError relies on for
// its general hint. The pointer leads into the static table and is not to be freed.
const SubCommand* FindSubCommand(const std::string& name) {
  for (const SubCommand& c : SubCommands)
    if (name == c.name) return &c;
  return nullptr;
}

std::string SubCommandsHelp() {
  std::string text = "Commands (run without a terminal, on the book found as the program finds it):\n";
  for (const SubCommand& c : SubCommands) {
    std::string line = std::string("  calvorna ") + c.name;
    // The prefix takes 11 characters, so "list" ends at 15 and gets five blanks, "grocery" ends at
    // 18 and gets two. A name of nine letters or more would leave no blank before its summary.
    if (line.size() < 20) line.resize(20, ' ');
    text += line + c.summary + "\n";
  }
  text +=
      "  Each takes --drive X=DIR and --dir DIR (before or after its name) and finds\n"
      "  the book as the program does.\n"
      "  Exit status: 0 all done, 1 some item failed or was skipped, 2 usage error.\n"
      "  \"calvorna help COMMAND\" shows a command's options.\n";
  return text;
}

namespace {

void PrintCommandUsage(std::ostream& out, const SubCommand& c) {
  out << "Usage: calvorna " << c.name << " " << c.synopsis << "\n" << c.summary << "\n" << c.details;
}

int RunHelp(const std::vector<std::string>& given, CommandIo& io) {
  // A shell alias that names the book puts its options here too.
  std::vector<std::string> args = given;
  // The book's options are parsed only to get them out of args; help opens no book.
  BookOptions unused;
  if (std::string err = TakeBookOptions(args, unused); !err.empty()) return UsageError(io, "help", err);
  if (args.empty()) {
    io.out << SubCommandsHelp();
    return exitcode::Done;
  }
  const SubCommand* c = FindSubCommand(args[0]);
  if (!c || args.size() > 1) return UsageError(io, "help", "no command " + args[0]);
  PrintCommandUsage(io.out, *c);
  return exitcode::Done;
}

// Opens the files a writing command will change, so that it fails before
// anything is written rather than half way.
std::string CheckWritable() {
  // Both files are opened as existing ones and closed again at once, so the check holds no file
  // open, whether it passes or fails. It reads Program's paths and so needs an opened book.
  dos::RecordFile f;
  const std::string index = IndexFilePath();
  if (dos::OpenExisting(f, index, RecipeIndexRecordSize, true) != doserr::None)
    return "cannot write " + HostPathOf(index);
  dos::Close(f);
  const std::string data = Program.DataPath + DataFileName(1);
  if (dos::OpenExisting(f, data, RecipeRecordSize, true) != doserr::None) return "cannot write " + HostPathOf(data);
  dos::Close(f);
  return {};
}

// The lock the program takes while it runs, so that a command never writes
// under an open program (nor two commands at once).
std::string TakeBookLock() {
  const booklock::Outcome lock = booklock::Take(Program.ProgramPath, BookAccess.ConfigDir);
  if (!lock.Taken()) return booklock::Refusal(lock);
  // A lock can count as taken and still be marked read-only. That is no use to a writer, so it is
  // given back before the refusal is returned.
  if (!BookLock.readOnly) return {};
  booklock::Release();
  return "cannot write " + HostPathOf(Program.ProgramPath) + ": the book's directory is read-only";
}

}  // namespace

// Recovery changes the book's files, so it must not run when the lock was refused. On success the
// lock stays held after the return; RunSubCommand releases it once the command has ended.
std::string TakeCommandLock() {
  std::string err = TakeBookLock();
  if (err.empty()) RecoverBook();
  return err;
}

namespace {

// Parsing with the command's own rules keeps a value from passing for the flag: in "--category
// --dry-run FILE" the second word is the category, so the run still counts as writing. Arguments
// that do not parse count as writing too.
bool WritesNothing(const SubCommand& c, const std::vector<std::string>& args) {
  if (!c.writesNothingWith || !c.options) return false;
  const ParsedArgs parsed = ParseArgs(args, *c.options);
  return parsed.error.empty() && parsed.Has(c.writesNothingWith);
}

}  // namespace

// Takes args by value because it strips them: first the command's name, then the book's options,
// so that the command sees only its own arguments. A usage error returns 2, a book that cannot be
// opened or written returns 1, and in both cases the command has not run.
int RunSubCommand(std::vector<std::string> args, CommandIo& io, const std::string& home) {
  const SubCommand* c = args.empty() ? nullptr : FindSubCommand(args[0]);
  if (!c) return UsageError(io, "", args.empty() ? "no command given" : "no command " + args[0]);
  args.erase(args.begin());
  BookOptions book;
  if (c->needs & needs::Book) {
    if (std::string err = TakeBookOptions(args, book); !err.empty()) return UsageError(io, c->name, err);
    if (std::string err = OpenBook(book, home, io.workingDir, c->needs & needs::Plan); !err.empty()) {
      PrintLine(io.err, std::string("calvorna ") + c->name + ": " + err);
      return exitcode::SomeFailed;
    }
    // The note is no failure: it goes to the error stream and the command carries on.
    if (std::string note = MisplacedBookNote(book); !note.empty())
      PrintLine(io.err, std::string("calvorna ") + c->name + ": " + note);
  }
  // This has to follow TakeBookOptions. With --dir still in args, the command's rules would call
  // it unknown, and a dry run would be taken for a writing one.
  const bool writes = (c->needs & needs::WritesBook) && !WritesNothing(*c, args);
  if (writes) {
    std::string err = CheckWritable();
    // For a row with LocksLater only the write check is done here; the command has to call
    // TakeCommandLock itself before it writes.
    if (err.empty() && !(c->needs & needs::LocksLater)) err = TakeCommandLock();
    if (!err.empty()) {
      PrintLine(io.err, std::string("calvorna ") + c->name + ": " + err + "; nothing written");
      return exitcode::SomeFailed;
    }
  }
  // The streams are a parameter, so that RunOnWholeVersion can run the command on a CommandIo
  // other than io.
  const auto run = [&](CommandIo& to) { return c->run(args, to); };
  // Commands that read the book go through RunOnWholeVersion, a dry-run import among them.
  // Writers, and commands that need no book, run directly.
  int code = !writes && (c->needs & needs::Book) ? RunOnWholeVersion(c->name, run, io) : run(io);
  booklock::Release();  // a writer's lock, or the one a missing meal plan took
  return code;
}

// --- Argument parsing ---

bool ParsedArgs::Has(const std::string& name) const {
  for (const auto& [n, v] : options)
    if (n == name) return true;
  return false;
}

std::string ParsedArgs::Value(const std::string& name, const std::string& fallback) const {
  // Later options overwrite earlier ones: "--format mmf --format md" gives "md". An option given
  // with an empty value ("--title=") yields that empty text, not the fallback.
  std::string value = fallback;
  for (const auto& [n, v] : options)
    if (n == name) value = v;
  return value;
}

namespace {

const OptionRule* FindRule(const std::vector<OptionRule>& rules, const std::string& name) {
  for (const OptionRule& r : rules)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

// Stops at the first error and returns what was gathered up to there, so a caller must look at
// error before it uses options or operands.
ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<OptionRule>& rules) {
  ParsedArgs parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The test for an empty argument must stand before arg[0] is read; an empty argument becomes
    // an operand.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first "=" splits: "--title=a=b" has the value "a=b". Without one, eq is npos and
    // the name is the whole argument.
    size_t eq = arg.find('=');
    std::string name = arg.substr(0, eq);
    const OptionRule* rule = FindRule(rules, name);
    if (!rule) {
      parsed.error = "unknown option " + name;
      return parsed;
    }
    if (!rule->takesValue) {
      if (eq != std::string::npos) parsed.error = name + " takes no value";
      parsed.options.emplace_back(name, "");
    } else if (eq != std::string::npos) {
      parsed.options.emplace_back(name, arg.substr(eq + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is taken as it is, even when it starts with a dash or is "--"; the ++i
      // keeps the loop from reading it again.
      parsed.options.emplace_back(name, args[++i]);
    } else {
      parsed.error = name + " wants a value";
    }
    if (!parsed.error.empty()) return parsed;
  }
  return parsed;
}

// Six characters at most keep v at 999999 or below, so it cannot overflow. Signs and blanks are
// refused, and leading zeros count towards the six. On false, value is left untouched.
bool ParseNumber(const std::string& text, int low, int high, int& value) {
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  value = v;
  return true;
}

// An empty or unknown command gets the general hint, and so does "help", which would otherwise
// point to itself.
int UsageError(CommandIo& io, const std::string& command, const std::string& message) {
  PrintLine(io.err, "calvorna" + (command.empty() ? "" : " " + command) + ": " + message);
  if (const SubCommand* c = FindSubCommand(command); c && command != "help")
    io.err << "Try 'calvorna help " << c->name << "'.\n";
  else
    io.err << "Try 'calvorna --help'.\n";
  return exitcode::Usage;
}

int RunCommandLine(int argc, char** argv) {
  PrepareSignalExits();  // as the program: a signal still removes a temporary file
  signal(SIGPIPE, SIG_DFL);  // but a reader that went away ends a listing quietly, as it did
  // The host lives on this stack frame, so it must be uninstalled before the function returns.
  BatchHost host("calvorna");
  InstallHost(&host);
  // With an error code, current_path does not throw; if the directory cannot be read, workingDir
  // is empty.
  std::error_code ec;
  CommandIo io{std::cout, std::cerr, std::cin, std::filesystem::current_path(ec).string()};
  // The book's options may stand before the command's name; the command
  // takes them out wherever they are.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Moves one word to the front and keeps the others in order: with at 2, "--dir X list --tsv"
  // becomes "list --dir X --tsv".
  if (const int at = CommandWordAt(args); at > 0) std::rotate(args.begin(), args.begin() + at, args.begin() + at + 1);
  int code = RunSubCommand(args, io, HomeDirectory());
  std::cout.flush();
  // A full disk may show only at the flush, so the stream is tested after it, and a command that
  // reported success still ends with 1. RunSubCommand worked on a copy, so args[0] is still the
  // command's name.
  if (!std::cout) {
    PrintLine(std::cerr, "calvorna " + (args.empty() ? std::string() : args[0]) + ": cannot write to standard output");
    code = exitcode::SomeFailed;
  }
  InstallHost(nullptr);
  return code;
}
