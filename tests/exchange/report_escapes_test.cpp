// What the commands print from outside (file names, titles, process names,
// arguments) never reaches the terminal as a control character: the built
// program's output shows each one escaped, and one report line stays one line.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <algorithm>
#include <filesystem>

#include "exchange/command_fixture.h"
#include "exchange/program_run.h"
#include "support/book_holder.h"

namespace {

// Runs the built program as a process of its own and checks its output and exit code. The
// constructor only fills the small book in memory, so a test can still change it before it calls
// Install. PANCAKES is in slot 1, which is why a first import reports slot 2.
class ReportEscapes : public CommandTest {
 protected:
  ReportEscapes() { PutSmallBook(); }
  // The drive option goes after the test's own arguments, so the command name stays first and
  // every run works on this test's directory.
  ProgramRun Calvorna(std::vector<std::string> args) {
    args.push_back("--drive");
    args.push_back("C=" + Home());
    return RunProgram(args, Home());
  }
  static size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
};

TEST_F(ReportEscapes, AFileNameWithALineEndAndAnEscapeStaysOneLine) {
  Install();
  const std::string name = (root.path() / "evil\n\x1b[2J.cook").string();
  root.Write("evil\n\x1b[2J.cook", "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n");
  ProgramRun r = Calvorna({"import", name});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.code, 0) << r.err;
  // The whole output is compared, so a raw line end or a second line fails here. Each escape is
  // four visible characters: byte 10 comes out as \x0a.
  EXPECT_EQ(r.out, (root.path() / "evil\\x0a\\x1b[2J.cook").string() + ":1: slot 2 LEMONADE (no serving size, 1 used)\n");
}

TEST_F(ReportEscapes, TitlesOfSkippedAndStoredRecipesAreEscaped) {
  Install();
  // A title and nothing else: skipped, its title shown in the report.
  const std::string bare = root.Write("bare.cook", "---\ntitle: Bad\x1b]0;owned\x07\n---\n").string();
  ProgramRun skipped = Calvorna({"import", bare});
  EXPECT_EQ(skipped.code, 1);
  EXPECT_NE(skipped.out.find("bare.cook:1: skipped Bad\\x1b]0;owned\\x07: no ingredients"), std::string::npos)
      << skipped.out;
  // The escaped title above could be there and a raw byte still slip out elsewhere, so the whole
  // output is searched too.
  EXPECT_EQ(skipped.out.find('\x1b'), std::string::npos);

  // Our JSON names byte 27 by its glyph; stored, the title holds the byte.
  CommandResult json = RunCommand({"export", "--format", "json", "--title", "PANCAKES"});
  ASSERT_EQ(json.code, 0) << json.err;
  std::string doc = json.out;
  const size_t at = doc.find("\"PANCAKES\"");
  ASSERT_NE(at, std::string::npos) << doc;
  // Ten characters are replaced: the eight letters of PANCAKES and both quotes. The three bytes
  // put in are the UTF-8 form of the left arrow, the glyph of byte 27.
  doc.replace(at, 10, "\"\xE2\x86\x90[31mRED\"");
  const std::string file = root.Write("book.json", doc).string();
  ProgramRun stored = Calvorna({"import", file});
  EXPECT_EQ(stored.code, 0) << stored.err;
  EXPECT_NE(stored.out.find(": slot 2 \\x1b[31mRED"), std::string::npos) << stored.out;
  EXPECT_EQ(stored.out.find('\x1b'), std::string::npos);
}

TEST_F(ReportEscapes, ArgumentsInErrorsAreEscaped) {
  Install();
  // Run without the helper, because here the command name itself is the hostile text. An unknown
  // command exits with 2, a command that fails with 1.
  ProgramRun command = RunProgram({"\x1b[2Jimport"}, Home());
  EXPECT_EQ(command.code, 2);
  // rfind from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(command.err.rfind("calvorna: no command \\x1b[2Jimport\n", 0), 0u) << command.err;

  // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
  // and 31 would be read as part of it.
  ProgramRun missing = Calvorna({"import", "gone\n\x9b" "31m.cook"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("calvorna import: gone\\x0a\\x9b31m.cook: no such file\n"), std::string::npos)
      << missing.err;

  const std::string out = (root.path() / "out\nnext").string();
  ProgramRun exported = Calvorna({"export", "--format", "md", "--title", "PANCAKES", "--out", out});
  EXPECT_EQ(exported.code, 0) << exported.err;
  EXPECT_EQ(exported.out, "slot 1 PANCAKES: " + (root.path() / "out\\x0anext").string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(out)) << "the file has the name as given";
}

TEST_F(ReportEscapes, TheNameOfTheProcessHoldingTheBookIsEscaped) {
  Install();
  BookHolder holder([&] {
    // Linux keeps 15 characters of a process name; these six fit, so the message shows the name
    // whole. It is set before the book is taken.
    prctl(PR_SET_NAME, "x\x1b[2Jy", 0, 0, 0);
    return TakeAsProgramStartedIn(Home());
  });
  ASSERT_TRUE(holder.Holds());
  const std::string recipe = root.Write("lemonade.cook", "---\ntitle: Lemonade\n---\nSqueeze @lemons{6}.\n").string();
  ProgramRun refused = Calvorna({"import", recipe});
  // The holder lets go only after the program has ended, since the refusal depends on the book
  // being held all through the run.
  holder.LetGo();
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("(process " + std::to_string(holder.pid()) + ", x\\x1b[2Jy); nothing written\n"),
            std::string::npos)
      << refused.err;
}

TEST_F(ReportEscapes, AGroceryNameWithALineEndStaysOneLine) {
  records[0].Ingredients[2].Name = "EGGS\nX";
  plan.Entries[1][0] = MealEntry{1, 2};
  Install();
  ProgramRun r = Calvorna({"grocery", "--from", "2", "--days", "1"});
  EXPECT_EQ(r.code, 0) << r.err;
  // A grocery name is book text, so its byte 10 is printed as the glyph U+25D9 and not as \x0a,
  // the form used for file names.
  EXPECT_NE(r.out.find("EGGS\xE2\x97\x99X\n"), std::string::npos) << "the byte shows as its glyph\n" << r.out;
  EXPECT_EQ(r.out.find("EGGS\n"), std::string::npos) << r.out;
}

}  // namespace
