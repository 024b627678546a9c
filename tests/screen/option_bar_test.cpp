#include "screen/option_bar.h"

#include "platform/console.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/rig.h"

namespace {

const OptionTable Items = {"   CHANGE PATH  ", " DISK STATISTICS", "   LIST  FILES  ", "  COLOR  ON/OFF ",
                           "  EXIT TO  MAIN "};

// The bar in a window of columns 60 to 79, rows 5 to 9.
class OptionBarTest : public HeadlessTest {
 protected:
  OptionBarTest() {
    Program.ColorOn = true;
    SetColorScheme();
    con::Window(60, 5, 79, 9);
  }
  // The item drawn as the highlight bar, 0 when none.
  int LitItem() const {
    int lit = 0;
    for (int i = 1; i <= 5; ++i)
      if (Bg(79, 4 + i) == (Colors.SelectBg & 7)) lit = lit ? -1 : i;
    return lit;
  }
};

TEST_F(OptionBarTest, HighlightIsABarAcrossTheWindow) {
  OptionBar(Items, 5, 5);
  EXPECT_EQ(LitItem(), 5);
  EXPECT_EQ(Text(60, 9, 20), "  EXIT TO  MAIN     ");
  EXPECT_EQ(Fg(62, 9), Colors.SelectText);
  EXPECT_EQ(Text(60, 5, 16), "   CHANGE PATH  ");
  EXPECT_EQ(Fg(63, 5), Colors.MainText);
  EXPECT_EQ(Bg(79, 5), 0);
  EXPECT_EQ(Console.winTop, 5) << "the last item has no line end, so nothing scrolled";
}

TEST_F(OptionBarTest, UpAndDownWrapAndRedraw) {
  struct Case {
    int from;
    uint8_t scan;
    int to;
  } cases[] = {{5, key::Down, 1}, {1, key::Up, 5}, {2, key::Down, 3}, {3, key::Up, 2}};
  for (const Case& c : cases) {
    int selected = c.from;
    OptionBar(Items, selected, 5);
    EXPECT_EQ(OptionBarKey(Items, selected, 5, ExtKey(c.scan)), BarKey::Moved);
    EXPECT_EQ(selected, c.to) << c.from << " " << int(c.scan);
    EXPECT_EQ(LitItem(), c.to) << c.from << " " << int(c.scan);
  }
}

TEST_F(OptionBarTest, EnterEscAndOtherKeys) {
  int selected = 2;
  EXPECT_EQ(OptionBarKey(Items, selected, 5, PlainKey(key::Enter)), BarKey::Chosen);
  EXPECT_EQ(OptionBarKey(Items, selected, 5, PlainKey(key::Esc)), BarKey::Escaped);
  EXPECT_EQ(OptionBarKey(Items, selected, 5, ExtKey(key::F1)), BarKey::Other);
  EXPECT_EQ(OptionBarKey(Items, selected, 5, PlainKey('x')), BarKey::Other);
  EXPECT_EQ(selected, 2);
}

TEST_F(OptionBarTest, RunOptionBarReturnsTheChosenItemOrZero) {
  Ext(key::Down);
  Ext(key::Down);
  Keys("x");
  Ext(key::PgDn);
  Key(key::Enter);
  int selected = 1, chosen = -1;
  ASSERT_TRUE(Run([&] { chosen = RunOptionBar(Items, selected, 5); }));
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(LitItem(), 3);

  Ext(key::Up);
  Key(key::Esc);
  ASSERT_TRUE(Run([&] { chosen = RunOptionBar(Items, selected, 5); }));
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(selected, 2) << "the module keeps the selection it had";
}

TEST_F(OptionBarTest, NoItemsDrawsNothing) {
  OptionBar(Items, 1, 0);
  EXPECT_EQ(LitItem(), 0);
  EXPECT_EQ(Text(60, 5, 20), std::string(20, ' '));
}

}  // namespace
