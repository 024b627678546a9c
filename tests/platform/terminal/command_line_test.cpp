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
    std::string printerFile, printerCommand;
    size_t drives;
  };
  const Case cases[] = {
      {{}, false, false, false, false, "", "", 0},
      {{"--mono", "--quiet"}, true, true, false, false, "", "", 0},
      {{"--help"}, false, false, true, false, "", "", 0},
      {{"--version"}, false, false, false, true, "", "", 0},
      {{"--printer", "out.txt"}, false, false, false, false, "out.txt", "", 0},
      {{"--printer=out.txt"}, false, false, false, false, "out.txt", "", 0},
      {{"--printer-command", "lp -d kitchen"}, false, false, false, false, "", "lp -d kitchen", 0},
      {{"--printer", "a.txt", "--printer-command", "lp"}, false, false, false, false, "", "lp", 0},
      {{"--printer-command=lp", "--printer", "b.txt"}, false, false, false, false, "b.txt", "", 0},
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
    EXPECT_EQ(r.printerFile, c.printerFile) << line;
    EXPECT_EQ(r.printerCommand, c.printerCommand) << line;
    EXPECT_EQ(r.drives.size(), c.drives) << line;
  }
}

TEST(CommandLine, DriveLettersAndDirectories) {
  CommandLine r = ParseCommandLine({"--drive", "d=/srv/recipes", "--drive=C=/a=b"});
  ASSERT_EQ(r.drives.size(), 2u);
  EXPECT_EQ(r.drives[0].letter, 'D');
  EXPECT_EQ(r.drives[0].dir, "/srv/recipes");
  EXPECT_EQ(r.drives[1].letter, 'C');
  EXPECT_EQ(r.drives[1].dir, "/a=b");  // only the first "=" separates
}

TEST(CommandLine, RefusedLines) {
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

TEST(CommandLine, DrivesHomeAndStartDirectory) {
  TempDir home, data;
  std::filesystem::create_directories(home.path() / "cooking" / "soups");
  CommandLine none;
  EXPECT_EQ(SetUpDrives(none, home.path().string(), (home.path() / "cooking" / "soups").string()), "");
  EXPECT_EQ(dos::CurrentDir(), "C:\\COOKING\\SOUPS");

  CommandLine two = ParseCommandLine({"--drive", "D=" + data.path().string()});
  EXPECT_EQ(SetUpDrives(two, home.path().string(), data.path().string()), "");
  EXPECT_EQ(dos::CurrentDir(), "D:\\");
  EXPECT_TRUE(dos::DriveReady('C'));  // home still is C:

  CommandLine own = ParseCommandLine({"--drive", "C=" + data.path().string()});
  EXPECT_EQ(SetUpDrives(own, home.path().string(), home.path().string()), "");
  EXPECT_EQ(dos::HostRoot('C'), data.path().string());

  CommandLine missing = ParseCommandLine({"--drive", "E=" + (home.path() / "nothing").string()});
  EXPECT_NE(SetUpDrives(missing, home.path().string(), home.path().string()), "");
  dos::ResetDrives();
}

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
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(TerminalOptionsFromCommandLine, DisplayAndPrinter) {
  ScopedEnv noColor("NO_COLOR", nullptr);
  {
    ScopedEnv term("TERM", "linux");
    TerminalOptions o = MakeTerminalOptions(ParseCommandLine({"--quiet"}), "/home/cook");
    EXPECT_FALSE(o.mono);
    EXPECT_TRUE(o.quiet);
    EXPECT_TRUE(o.style.boldBright);  // the Linux console has no 90-97 colours
    EXPECT_EQ(o.printer.file, "/home/cook/calvorna-printer.txt");
    EXPECT_TRUE(o.printer.argv.empty());
  }
  {
    ScopedEnv term("TERM", "xterm-256color");
    TerminalOptions o = MakeTerminalOptions(ParseCommandLine({"--mono", "--printer-command", "lp -d kitchen"}), "/");
    EXPECT_TRUE(o.mono);
    EXPECT_TRUE(o.style.mono);
    EXPECT_FALSE(o.style.boldBright);
    EXPECT_EQ(o.printer.argv, (std::vector<std::string>{"lp", "-d", "kitchen"}));
  }
  {
    ScopedEnv term("TERM", "xterm-256color");
    ScopedEnv set("NO_COLOR", "yes");
    EXPECT_TRUE(MakeTerminalOptions(ParseCommandLine({}), "/").mono);
  }
}

}  // namespace
