/*
 * Checks how program arguments and the environment become terminal settings. ParseCommandLine
 * turns the argument list into a CommandLine, which carries either the options or an error text.
 * MakeTerminalOptions then combines that result with the start directory and with NO_COLOR and
 * TERM to settle display, mouse and printers. WantMonochrome receives the two variables as
 * arguments, so its table runs without touching the environment. The tests of MakeTerminalOptions
 * change the real variables through ScopedEnv, which restores them at the end of its scope.
 */
#include "platform/terminal/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dos.h"
#include "support/rig.h"

namespace {

TEST(CommandLine, AcceptedLines) {
  struct Case {
    std::vector<std::string> args;
    bool mono, quiet, help, version;
    std::string printerFile, printerCommand;  // LPT1's
    size_t drives;
  };
  // A value may follow as its own argument or after "=", and --printer means the same port as
  // --lpt1. When one port is given twice the later option wins: "--printer a.txt --printer-command
  // lp" leaves just the command. Options for different ports do not disturb each other, so --lpt2
  // leaves the command of LPT1 in place.
  const Case cases[] = {
      {{}, false, false, false, false, "", "", 0},
      {{"--mono", "--quiet"}, true, true, false, false, "", "", 0},
      {{"--help"}, false, false, true, false, "", "", 0},
      {{"--version"}, false, false, false, true, "", "", 0},
      {{"--printer", "out.txt"}, false, false, false, false, "out.txt", "", 0},
      {{"--printer=out.txt"}, false, false, false, false, "out.txt", "", 0},
      {{"--lpt1", "out.txt"}, false, false, false, false, "out.txt", "", 0},
      {{"--printer-command", "lp -d kitchen"}, false, false, false, false, "", "lp -d kitchen", 0},
      {{"--printer", "a.txt", "--printer-command", "lp"}, false, false, false, false, "", "lp", 0},
      {{"--printer-command=lp", "--printer", "b.txt"}, false, false, false, false, "b.txt", "", 0},
      {{"--lpt1-command=lp", "--lpt2", "b.txt"}, false, false, false, false, "", "lp", 0},
      {{"--drive", "C=/tmp", "--drive=d=/var"}, false, false, false, false, "", "", 2},
  };
  for (const Case& c : cases) {
    std::string line;
    for (auto& a : c.args) line += a + " ";
    CommandLine r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, "") << line;
    EXPECT_EQ(r.mono, c.mono) << line;
    EXPECT_EQ(r.quiet, c.quiet) << line;
    EXPECT_EQ(r.help, c.help) << line;
    EXPECT_EQ(r.version, c.version) << line;
    const PrinterOption& lpt1 = r.printers[0];
    // The kind decides which of the two columns the value is compared with; the other column must
    // then be empty. This also catches a value stored under the wrong kind.
    EXPECT_EQ(lpt1.kind == SinkKind::File ? lpt1.value : "", c.printerFile) << line;
    EXPECT_EQ(lpt1.kind == SinkKind::Command ? lpt1.value : "", c.printerCommand) << line;
    EXPECT_EQ(r.drives.size(), c.drives) << line;
  }
}

// Covers all three ports, where index 0 stands for LPT1. Ports that are not named must stay at
// None with an empty value, so a row also shows that an option did not spill over to its
// neighbours.
TEST(CommandLine, EachPortTakesAFileACommandOrAPdf) {
  struct Case {
    std::vector<std::string> args;
    SinkKind kinds[3];
    const char* values[3];
  } cases[] = {
      {{"--lpt2", "two.txt"}, {SinkKind::None, SinkKind::File, SinkKind::None}, {"", "two.txt", ""}},
      {{"--lpt3-command=lp -d hall"}, {SinkKind::None, SinkKind::None, SinkKind::Command}, {"", "", "lp -d hall"}},
      {{"--printer-pdf", "a.pdf", "--lpt2-pdf", "b.pdf"},
       {SinkKind::Pdf, SinkKind::Pdf, SinkKind::None},
       {"a.pdf", "b.pdf", ""}},
      {{"--lpt2", "x", "--lpt2-command", "lp"}, {SinkKind::None, SinkKind::Command, SinkKind::None}, {"", "lp", ""}},
      {{"--lpt1-pdf", "a.pdf", "--printer", "p.txt"}, {SinkKind::File, SinkKind::None, SinkKind::None}, {"p.txt", "", ""}},
  };
  for (const Case& c : cases) {
    CommandLine r = ParseCommandLine(c.args);
    // Stops the test on an error, as the printer entries of a refused line say nothing useful.
    ASSERT_EQ(r.error, "") << c.args[0];
    for (int port = 0; port < 3; ++port) {
      EXPECT_EQ(r.printers[port].kind, c.kinds[port]) << c.args[0] << " LPT" << port + 1;
      EXPECT_EQ(r.printers[port].value, c.values[port]) << c.args[0] << " LPT" << port + 1;
    }
  }
  // Near misses of real options: port numbers outside 1 to 3, a missing number, and suffixes other
  // than -command and -pdf.
  for (const char* bad : {"--lpt4", "--lpt0", "--lpt2-cmd", "--printer-pdfs", "--lpt"})
    EXPECT_NE(ParseCommandLine({bad, "x"}).error, "") << bad;
  EXPECT_EQ(ParseCommandLine({"--lpt2"}).error, "--lpt2 wants a value");
  // The message names the option without its "=", so both ways of leaving out the value read
  // alike.
  EXPECT_EQ(ParseCommandLine({"--lpt2-pdf="}).error, "--lpt2-pdf wants a value");
}

// Letters are stored in upper case and the drives keep the order in which they were given.
TEST(CommandLine, DriveLettersAndDirectories) {
  CommandLine r = ParseCommandLine({"--drive", "d=/srv/recipes", "--drive=C=/a=b"});
  ASSERT_EQ(r.drives.size(), 2u);
  EXPECT_EQ(r.drives[0].letter, 'D');
  EXPECT_EQ(r.drives[0].hostDir, "/srv/recipes");
  EXPECT_EQ(r.drives[1].letter, 'C');
  EXPECT_EQ(r.drives[1].hostDir, "/a=b");  // only the first "=" separates
}

TEST(CommandLine, RefusedLines) {
  // An empty value counts as missing, whether it follows "=" or is an argument of its own. A
  // switch such as --mono takes no value, so --mono=yes is unknown as a whole. For --drive the
  // shape is checked first: "C" and "C=" get the hint with the example, while "1=/tmp" has the
  // right shape and fails on its letter.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"-x"}, "unknown option -x"},
      {{"--mono=yes"}, "unknown option --mono=yes"},
      {{"recipes"}, "unexpected argument recipes"},
      {{"--drive"}, "--drive wants a value"},
      {{"--drive", "C"}, "--drive wants a letter and a directory, as in C=/home/cook"},
      {{"--drive", "C="}, "--drive wants a letter and a directory, as in C=/home/cook"},
      {{"--drive", "1=/tmp"}, "--drive: '1' is not a drive letter"},
      {{"--printer"}, "--printer wants a value"},
      {{"--printer="}, "--printer wants a value"},
      {{"--printer-command", ""}, "--printer-command wants a value"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(ParseCommandLine(args).error, error) << args[0];
}

// One reason is enough for monochrome: the option, a NO_COLOR that is not empty, or a terminal
// type without colour. A null pointer stands for an unset variable, as getenv returns it; an unset
// TERM gives monochrome, whereas an unset NO_COLOR has no effect.
TEST(CommandLine, Monochrome) {
  struct Case {
    bool option;
    const char* noColor;
    const char* term;
    bool mono;
  };
  const Case cases[] = {
      {false, nullptr, "xterm-256color", false},
      {false, nullptr, "tmux-256color", false},
      {false, nullptr, "screen-256color", false},
      {false, nullptr, "linux", false},
      {false, nullptr, "vt220-color", false},
      {true, nullptr, "xterm-256color", true},
      {false, "1", "xterm-256color", true},
      {false, "", "xterm-256color", false},  // set but empty does not count
      {false, nullptr, nullptr, true},
      {false, nullptr, "dumb", true},
      {false, nullptr, "vt100", true},
      {false, nullptr, "xterm-mono", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WantMonochrome(c.option, c.noColor, c.term), c.mono)
        << c.option << " NO_COLOR=" << (c.noColor ? c.noColor : "(unset)") << " TERM=" << (c.term ? c.term : "(unset)");
}

TEST(CommandLine, DefaultPrinterFileIsInTheStartDirectory) {
  EXPECT_EQ(DefaultPrinterFile("/home/cook/kitchen"), "/home/cook/kitchen/calvorna-printer.txt");
}

}  // namespace

namespace {

// Sets an environment variable for one scope, putting the old value back.
class ScopedEnv {
 public:
  // Copies the old value before changing the variable, because the pointer from getenv may not
  // survive setenv. A null value removes the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  // Nested scopes unwind in reverse order, so an inner setting of the same variable gives way to
  // the outer one.
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::string old_;
  // Tells a variable that was unset from one that was set but empty; old_ is empty in both cases.
  bool had_ = false;
};

TEST(TerminalOptionsFromCommandLine, DisplayAndPrinter) {
  // Removed for the whole test, since a NO_COLOR in the environment of whoever runs it would make
  // the colour checks fail.
  ScopedEnv noColor("NO_COLOR", nullptr);
  {
    ScopedEnv term("TERM", "linux");
    TerminalOptions o = MakeTerminalOptions(ParseCommandLine({"--quiet"}), "/home/cook");
    EXPECT_FALSE(o.mono);
    EXPECT_TRUE(o.quiet);
    EXPECT_TRUE(o.mouse) << "mouse reports unless --no-mouse";
    EXPECT_FALSE(MakeTerminalOptions(ParseCommandLine({"--no-mouse"}), "/home/cook").mouse);
    EXPECT_TRUE(o.style.boldBright);  // the Linux console has no 90-97 colours
    EXPECT_EQ(o.printers[0].kind, SinkKind::File);
    EXPECT_EQ(o.printers[0].file, "/home/cook/calvorna-printer.txt");
    EXPECT_TRUE(o.printers[0].argv.empty());
    EXPECT_EQ(o.printers[1].kind, SinkKind::None) << "LPT2 is not present unless given";
    EXPECT_EQ(o.printers[2].kind, SinkKind::None);
  }
  {
    ScopedEnv term("TERM", "xterm-256color");
    TerminalOptions o = MakeTerminalOptions(ParseCommandLine({"--mono", "--printer-command", "lp -d kitchen"}), "/");
    EXPECT_TRUE(o.mono);
    EXPECT_TRUE(o.style.mono);
    EXPECT_FALSE(o.style.boldBright);
    EXPECT_EQ(o.printers[0].kind, SinkKind::Command);
    // The command text is split at its spaces into separate arguments here; the parser still held
    // it as one string.
    EXPECT_EQ(o.printers[0].argv, (std::vector<std::string>{"lp", "-d", "kitchen"}));
  }
  {
    // TERM is left as it happens to be, because this block looks at the printers alone.
    TerminalOptions o = MakeTerminalOptions(ParseCommandLine({"--lpt2", "/srv/two.txt", "--lpt3-pdf", "/srv/3.pdf"}), "/");
    EXPECT_EQ(o.printers[0].file, "/calvorna-printer.txt") << "LPT1 keeps its default";
    EXPECT_EQ(o.printers[1].kind, SinkKind::File);
    EXPECT_EQ(o.printers[1].file, "/srv/two.txt");
    EXPECT_EQ(o.printers[2].kind, SinkKind::Pdf);
    EXPECT_EQ(o.printers[2].file, "/srv/3.pdf");
  }
  {
    ScopedEnv term("TERM", "xterm-256color");
    // Overrides the outer noColor within this block. TERM names a colour terminal, so monochrome
    // can come from NO_COLOR alone.
    ScopedEnv set("NO_COLOR", "yes");
    EXPECT_TRUE(MakeTerminalOptions(ParseCommandLine({}), "/").mono);
  }
}

}  // namespace

namespace {

TEST(CommandLine, StartDirectoryOption) {
  EXPECT_EQ(ParseCommandLine({"--dir", "/srv/kitchen"}).dir, "/srv/kitchen");
  EXPECT_EQ(ParseCommandLine({"--dir=/srv/kitchen", "--mono"}).dir, "/srv/kitchen");
  // A repeated --dir replaces the earlier one, where a repeated --drive adds to a list.
  EXPECT_EQ(ParseCommandLine({"--dir", "/a", "--dir", "/b"}).dir, "/b");
  EXPECT_EQ(ParseCommandLine({}).dir, "");
  EXPECT_EQ(ParseCommandLine({"--dir"}).error, "--dir wants a value");
  EXPECT_EQ(ParseCommandLine({"--dir="}).error, "--dir wants a value");
}

}  // namespace
