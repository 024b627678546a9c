#include "platform/terminal/printer_sink.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/rig.h"

namespace {

uint8_t PrintAll(PrinterSink& sink, const std::string& bytes) {
  uint8_t status = printer_sink::Ready;
  for (char c : bytes) {
    status = printer_sink::Print(sink, static_cast<uint8_t>(c));
    if (status != printer_sink::Ready) break;
  }
  return status;
}

TEST(PrinterSink, SplitsCommandsOnBlanksOnly) {
  using V = std::vector<std::string>;
  const std::pair<const char*, V> cases[] = {
      {"lp", {"lp"}},
      {"lp -d kitchen", {"lp", "-d", "kitchen"}},
      {"  lpr\t -P  kitchen  ", {"lpr", "-P", "kitchen"}},
      {"tee 'a b'", {"tee", "'a", "b'"}},    // no shell: quotes are plain characters
      {"cat;rm x", {"cat;rm", "x"}},
      {"", {}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(printer_sink::SplitCommand(line), words) << line;
}

TEST(PrinterSink, FileGetsEveryByteAppended) {
  TempDir dir;
  auto path = dir.path() / "printer.txt";
  dir.Write("printer.txt", "earlier job\f");
  PrinterSink sink{path.string(), {}};
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Ready);
  EXPECT_EQ(PrintAll(sink, "Pancakes\n2 eggs\n\f"), printer_sink::Ready);
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("printer.txt"), "earlier job\fPancakes\n2 eggs\n\f");
}

TEST(PrinterSink, FileThatCannotBeOpenedReportsAnError) {
  TempDir dir;
  PrinterSink sink{(dir.path() / "no-such-dir" / "printer.txt").string(), {}};
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Failing);
  EXPECT_EQ(printer_sink::Print(sink, 'x'), printer_sink::Failing);
  EXPECT_NE(printer_sink::Failing & 0x29, 0);  // time-out, I/O error, out of paper
}

TEST(PrinterSink, CommandGetsOneRunPerJob) {
  TempDir dir;
  auto out = (dir.path() / "jobs.txt").string();
  // Each run appends a marker, then its stdin: shows how many runs there were.
  dir.Write("job.sh", "#!/bin/sh\nprintf '<' >> \"$1\"\ncat >> \"$1\"\nprintf '>' >> \"$1\"\n");
  std::filesystem::permissions(dir.path() / "job.sh", std::filesystem::perms::owner_all);
  PrinterSink sink{"", {(dir.path() / "job.sh").string(), out}};
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Ready);
  EXPECT_EQ(PrintAll(sink, "first\f"), printer_sink::Ready);
  EXPECT_EQ(PrintAll(sink, "second\f"), printer_sink::Ready);
  EXPECT_EQ(PrintAll(sink, "unfinished"), printer_sink::Ready);
  printer_sink::Close(sink);  // the last job still reaches the command
  EXPECT_EQ(dir.Read("jobs.txt"), "<first\f><second\f><unfinished>");
}

TEST(PrinterSink, MissingCommandReportsAnErrorAndLosesNothing) {
  TempDir dir;
  PrinterSink sink{"", {(dir.path() / "no-such-printer").string()}};
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Failing);
  EXPECT_EQ(printer_sink::Print(sink, 'x'), printer_sink::Failing);
  PrinterSink onPath{"", {"calvorna-no-such-printer-command"}};
  EXPECT_EQ(printer_sink::Status(onPath), printer_sink::Failing);
  EXPECT_EQ(printer_sink::Print(onPath, 'x'), printer_sink::Failing);
  // Once the command exists the refused byte goes first; nothing is sent twice.
  dir.Write("no-such-printer", "#!/bin/sh\ncat > \"$0.out\"\n");
  std::filesystem::permissions(dir.path() / "no-such-printer", std::filesystem::perms::owner_all);
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Ready);
  EXPECT_EQ(PrintAll(sink, "y\f"), printer_sink::Ready);
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("no-such-printer.out"), "xy\f");
}

TEST(PrinterSink, RefusedBytesWaitUntilTheFileCanBeWrittenAgain) {
  TempDir dir;
  auto path = dir.path() / "out" / "printer.txt";
  PrinterSink sink{path.string(), {}};
  EXPECT_EQ(PrintAll(sink, "ab"), printer_sink::Failing);  // its directory is missing
  EXPECT_EQ(printer_sink::Print(sink, 'c'), printer_sink::Failing);
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Failing);
  std::filesystem::create_directories(path.parent_path());
  EXPECT_EQ(printer_sink::Status(sink), printer_sink::Ready);
  EXPECT_EQ(PrintAll(sink, "d\f"), printer_sink::Ready);
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("out/printer.txt"), "acd\f") << "each refused byte once, in order";
}

TEST(PrinterSink, ANewJobDropsTheBytesOfAnAbandonedOne) {
  TempDir dir;
  auto path = dir.path() / "out" / "printer.txt";
  PrinterSink sink{path.string(), {}};
  EXPECT_EQ(printer_sink::Print(sink, 'z'), printer_sink::Failing);
  printer_sink::DropUnsent(sink);
  std::filesystem::create_directories(path.parent_path());
  EXPECT_EQ(PrintAll(sink, "new\f"), printer_sink::Ready);
  printer_sink::Close(sink);
  EXPECT_EQ(dir.Read("out/printer.txt"), "new\f");
}

TEST(PrinterSink, CommandThatQuitsEarlyReportsAnError) {
  auto old = signal(SIGPIPE, SIG_IGN);  // as the terminal face has it
  PrinterSink sink{"", {"true"}};
  uint8_t status = printer_sink::Ready;
  // The pipe holds a lot before a write fails; a megabyte is well past it.
  for (int i = 0; i < (1 << 20) && status == printer_sink::Ready; ++i) status = printer_sink::Print(sink, 'x');
  EXPECT_EQ(status, printer_sink::Failing);
  printer_sink::Close(sink);
  signal(SIGPIPE, old);
}

}  // namespace
