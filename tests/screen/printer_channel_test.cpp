/*
 * Runs PrintText on port 0 of the headless host, with scripted printer statuses and keys, and
 * checks the bytes sent, the bells and the message row. Messages come and go while PrintText runs,
 * so a hook records the row at every key wait in seen, and tests search that record afterwards
 * through FirstShown and Seen. PrintText returns true when printing was abandoned.
 */
#include "screen/printer_channel.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

// Bit 0x10 alone does not count as a failure; 0x20 and 0x08 are what make the last two statuses
// fail.
constexpr uint8_t Ready = 0x90, OutOfPaper = 0x20 | 0x10, IoError = 0x08 | 0x10;
const std::string Text7 = "ABCDEF\n";
// The messages stand on screen row 12 of the print box, from column 12.
const std::string PrintingLine = std::string(23, ' ') + "Printing .........  ";
const std::string ErrorLine = " Printer ERROR, strike key when ready or \"Esc\" to abort. ";
const std::string AbortLine = std::string(14, ' ') + "   Abort printing? Y/N ";

struct Shown {
  std::string row;  // the message row, trailing blanks cut
  int fg;           // colour of its first letter
  size_t printed;   // bytes sent by then
};

// The print box: window columns 11 to 69, rows 11 to 13. The host's hooks
// let keys arrive between two printed bytes and record the message row at
// every key wait.
class PrinterChannelTest : public HeadlessTest {
 protected:
  PrinterChannelTest() {
    Program.ColorOn = true;
    SetColorScheme();
    FramedBox(0, 7, 0, 0, 8, 9, 72, 15, "                   \"Esc\" aborts printing...");
    // The colour is taken from column 13 because the error line starts with a blank in column 12.
    host.onWaitKey = [this] { seen.push_back({MessageRow(), Fg(13, 12), host.printed[0].size()}); };
  }

  std::string MessageRow() const {
    std::string row = Text(12, 12, 58);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
    // empty string.
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  static std::string Trim(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }
  // The screen at the first key wait that showed this message; null when none did.
  const struct Shown* FirstShown(const std::string& line) const {
    // The pointer leads into seen, so it holds only until the next entry is added or seen is
    // cleared. Of two such pointers the lower one was shown earlier.
    for (const auto& s : seen)
      if (s.row == Trim(line)) return &s;
    return nullptr;
  }
  bool Seen(const std::string& line) const { return FirstShown(line) != nullptr; }
  bool Print(const std::string& text) {
    bool aborted = false;
    EXPECT_TRUE(Run([&] { aborted = PrintText(text, 0); })) << Dump();
    return aborted;
  }

  std::vector<Shown> seen;
};

TEST_F(PrinterChannelTest, EmptyTextSendsNothing) {
  EXPECT_FALSE(Print(""));
  EXPECT_EQ(host.printed[0], "");
  EXPECT_EQ(MessageRow(), Trim(PrintingLine));
  EXPECT_EQ(Fg(35, 12), 15);
  EXPECT_FALSE(Console.screen.cursorVisible);
}

// The status is looked at even with nothing to send: a failing printer suppresses the Printing
// line, but with no byte waiting there is no error message either.
TEST_F(PrinterChannelTest, EmptyTextToAFailingPrinterShowsNoPrintingLine) {
  host.SetPrinterStatuses(0, {OutOfPaper});
  EXPECT_FALSE(Print(""));
  EXPECT_EQ(MessageRow(), "");
  EXPECT_EQ(host.bells, 0);
}

TEST_F(PrinterChannelTest, BytesGoOutUnchanged) {
  const std::string bytes = "Soup\n\x0c\xe9\x01";
  EXPECT_FALSE(Print(bytes));
  EXPECT_EQ(host.printed[0], bytes);
}

// Esc arrives after the third byte, so an abort leaves "ABC" printed. At the question n, N and a
// second Esc go on with the text, while y, Y and Enter abort. Another key such as q beeps and the
// question stays, without a second bell.
TEST_F(PrinterChannelTest, EscDuringPrintingAsksWhetherToAbort) {
  struct Case {
    std::string answer;
    bool aborted;
    std::string printed;
    int beeps;
  } cases[] = {
      {"n", false, Text7, 0},   {"N", false, Text7, 0},  {"\x1b", false, Text7, 0},
      {"\r", true, "ABC", 0},   {"y", true, "ABC", 0},   {"qY", true, "ABC", 1},
  };
  for (const Case& c : cases) {
    host.printed.clear();
    host.tones.clear();
    host.bells = 0;
    seen.clear();
    host.afterPrintedByte[0][3] = [&] {
      Key(key::Esc);
      Keys(c.answer);
    };
    EXPECT_EQ(Print(Text7), c.aborted) << c.answer;
    EXPECT_EQ(host.printed[0], c.printed) << c.answer;
    EXPECT_EQ(host.bells, 1) << c.answer;
    EXPECT_EQ(host.Beeps(), c.beeps) << c.answer;
    EXPECT_TRUE(Seen(AbortLine)) << c.answer;
    if (!c.aborted) {
      EXPECT_EQ(MessageRow(), Trim(PrintingLine)) << c.answer;
    }
  }
}

TEST_F(PrinterChannelTest, OtherKeysDuringPrintingAreDiscardedWithoutAQuestion) {
  // The first waiting key decides. Here it is x, so the whole buffer is dropped; with Esc first,
  // the keys behind it are kept as the answer.
  host.afterPrintedByte[0][2] = [&] { Keys("x\x1by\r"); };  // even an Esc behind another key goes
  EXPECT_FALSE(Print(Text7));
  EXPECT_EQ(host.printed[0], Text7);
  EXPECT_EQ(host.bells, 0);
  EXPECT_FALSE(kbd::KeyPressed());
  EXPECT_EQ(MessageRow(), Trim(PrintingLine));
}

TEST_F(PrinterChannelTest, OutOfPaperBeforeTheFirstByteThenALetterRetries) {
  // One status goes to the check before the Printing line, the next to the check before the first
  // byte, which rings the bell at 0. The key at 500 ms ends the wait and the third status lets the
  // text out.
  host.SetPrinterStatuses(0, {OutOfPaper, OutOfPaper, Ready});
  host.PressAfter(500, PlainKey('a'));
  EXPECT_FALSE(Print(Text7));
  const Shown* error = FirstShown(ErrorLine);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->printed, 0u) << "nothing is sent before the error shows";
  EXPECT_EQ(error->fg, Colors.AlertText);
  EXPECT_LT(error, FirstShown(PrintingLine)) << "the Printing line comes only once the printer is ready";
  EXPECT_EQ(host.bellTimes, std::vector<int64_t>({0}));
  EXPECT_EQ(host.printed[0], Text7);
  EXPECT_EQ(MessageRow(), Trim(PrintingLine));
}

TEST_F(PrinterChannelTest, ErrorWaitShowsAgainEveryTwoMinutesWhileThePrinterFails) {
  host.SetPrinterStatuses(0, {OutOfPaper, OutOfPaper, OutOfPaper, Ready});
  EXPECT_FALSE(Print(Text7));
  EXPECT_EQ(host.bellTimes, std::vector<int64_t>({0, PrinterErrorWaitMs}));
  EXPECT_EQ(host.NowMs(), 2 * PrinterErrorWaitMs);
  EXPECT_EQ(host.printed[0], Text7);
  EXPECT_EQ(MessageRow(), Trim(PrintingLine));
}

TEST_F(PrinterChannelTest, KeyWhileThePrinterStillFailsShowsTheErrorAgain) {
  // The second Ready lets one byte out, then IoError stops the next. The key at 1000 ms meets
  // IoError again, so the bell rings twice; F1 at 2000 ms shows that a key without a character
  // retries too.
  host.SetPrinterStatuses(0, {Ready, Ready, IoError, IoError, Ready});
  host.PressAfter(1000, PlainKey('a'));
  host.PressAfter(1000, ExtKey(key::F1));
  EXPECT_FALSE(Print(Text7));
  EXPECT_EQ(host.bellTimes, std::vector<int64_t>({0, 1000}));
  ASSERT_TRUE(Seen(ErrorLine));
  EXPECT_EQ(FirstShown(ErrorLine)->printed, 1u) << "the error came before the second byte";
  EXPECT_EQ(host.printed[0], Text7);
  EXPECT_EQ(host.NowMs(), 2000);
}

TEST_F(PrinterChannelTest, EscAtTheErrorAbandonsWithoutAQuestion) {
  host.SetPrinterStatuses(0, {OutOfPaper});
  host.PressAfter(1000, PlainKey(key::Esc));
  EXPECT_TRUE(Print(Text7));
  EXPECT_EQ(host.printed[0], "");
  EXPECT_FALSE(Seen(AbortLine));
  EXPECT_EQ(host.bells, 1);
  EXPECT_EQ(MessageRow(), "") << "the wait clears its message";
}

// A status fails when it has any of the bits 0x01, 0x08 and 0x20. 0xB0 fails through its 0x20,
// while 0xD6 has none of the three.
TEST_F(PrinterChannelTest, FailingStatusBits) {
  struct Case {
    uint8_t status;
    bool failing;
  } cases[] = {{0x90, false}, {0x10, false}, {0x80, false}, {0x40, false}, {0x06, false}, {0xD6, false},
               {0x01, true},  {0x08, true},  {0x20, true},  {0x29, true},  {0xB0, true}};
  for (const Case& c : cases) {
    host.SetPrinterStatuses(0, {c.status});
    EXPECT_EQ(PrinterFailing(0), c.failing) << int(c.status);
  }
}

TEST_F(PrinterChannelTest, InitUsesThePrinterService) {
  PrinterInit(0);
  EXPECT_EQ(host.printerInits[0], 1);
  EXPECT_EQ(host.printed[0], "");
}

TEST(IntToText, DecimalDigits) {
  struct Case {
    int32_t n;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {1440, "1440"}, {2147483647, "2147483647"}, {-5, "-5"}};
  for (const Case& c : cases) EXPECT_EQ(IntToText(c.n), c.text) << c.n;
}

}  // namespace
