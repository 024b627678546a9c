// How the lines of a help page land on the rows of the 68 x 19 help window:
// a page of 17 lines of up to 68 characters must fit with its blank line and
// footer, also when lines fill the window's width exactly.
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/help_viewer.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

const std::string FirstFooter = "               \"Esc\"  to QUIT   \"PgDn\" for NEXT SCREEN";

class HelpPageRowsTest : public HeadlessTest {
 protected:
  HelpPageRowsTest() {
    Program.ColorOn = true;
    SetColorScheme();
    dos::ResetDrives();
    dos::MountDrive('C', dir.path().string());
    Program.ProgramPath = "C:\\CALVORNA\\";
    for (const char* name : {"KEYBRD2.HLP", "KEYBRD3.HLP"}) dir.Write(std::string("CALVORNA/") + name, "page\r\n");
  }
  ~HelpPageRowsTest() override { dos::ResetDrives(); }

  // Shows page 1 of the instructions set made of these lines, then leaves with Esc.
  void ShowFirstPage(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    dir.Write("CALVORNA/KEYBRD0.HLP", bytes);
    host.PressAfter(5, PlainKey(key::Esc));
    ASSERT_TRUE(Run([] { HelpViewer(0); }));
  }
  // Window row r (1 to 19) of the help window, trailing blanks cut.
  std::string Row(int r) const {
    std::string s = Text(7, 3 + r, 68);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  TempDir dir;
};

std::string Filled(char c, int n) { return std::string(static_cast<size_t>(n), c); }

TEST_F(HelpPageRowsTest, LinesTakeAsManyRowsAsTheirTextNeeds) {
  struct Case {
    const char* name;
    std::vector<std::string> page;
    std::vector<std::string> rows;  // window rows from row 1, then the rest blank up to the footer
    int footerRow;
  } cases[] = {
      {"a line as wide as the window takes one row", {Filled('a', 68), "next"}, {Filled('a', 68), "next", ""}, 4},
      {"two rows exactly", {Filled('b', 136), "next"}, {Filled('b', 68), Filled('b', 68), "next", ""}, 5},
      {"one character more runs on", {Filled('c', 69), "next"}, {Filled('c', 68), "c", "next", ""}, 5},
      {"empty lines keep their rows", {"a", "", "b"}, {"a", "", "b", ""}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowFirstPage(c.page);
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(Row(static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
    EXPECT_EQ(Row(c.footerRow), FirstFooter) << Dump();
  }
}

TEST_F(HelpPageRowsTest, SeventeenFullWidthLinesFitWithTheFooter) {
  std::vector<std::string> page;
  for (int k = 0; k < 17; ++k) page.push_back(Filled(static_cast<char>('a' + k), 68));
  ShowFirstPage(page);
  for (int r = 1; r <= 17; ++r) EXPECT_EQ(Row(r), page[static_cast<size_t>(r - 1)]) << "row " << r << "\n" << Dump();
  EXPECT_EQ(Row(18), "");
  EXPECT_EQ(Row(19), FirstFooter);
}

}  // namespace
