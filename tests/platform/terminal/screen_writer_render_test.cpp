// Whatever order and whichever short forms the screen writer picks, a
// terminal fed its bytes shows exactly the buffer: checked with a small
// terminal interpreter on random changes and on the title screen's tile moves.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "platform/keys.h"
#include "platform/terminal/screen_writer.h"
#include "screen/colors.h"
#include "shell/main_menu.h"
#include "support/rig.h"
#include "support/vt_screen.h"

namespace {

const PaintStyle Styles[] = {{false, false}, {true, false}, {false, true}};
const char* StyleNames[] = {"colour", "monochrome", "bold for bright"};

// Paints `next`, feeds the bytes to the terminal and checks every cell and the cursor.
void PaintAndCheck(const ScreenBuffer& next, PaintState& state, VtScreen& vt, const PaintStyle& style) {
  std::string out;
  PaintScreen(next, state, style, out);
  Feed(vt, out);
  EXPECT_EQ(Mismatch(vt, next, style), "");
  EXPECT_EQ(vt.unknown, "");
  EXPECT_FALSE(vt.scrolled);
  EXPECT_TRUE(vt.pending.empty());
  EXPECT_EQ(vt.cursorVisible, next.cursorVisible);
  if (next.cursorVisible) {
    EXPECT_EQ(vt.col, next.cursorCol);
    EXPECT_EQ(vt.row, next.cursorRow);
  }
}

// One random change: scattered cells, a box in one attribute (like a tile or
// a bar), or a whole row; now and then the cursor moves or the state is lost.
void RandomChange(std::mt19937& rng, ScreenBuffer& screen, PaintState& state) {
  static const uint8_t attrs[] = {0x07, 0x0F, 0x1E, 0x4E, 0x70, 0x8F, 0x8C, 0x30, 0x61, 0x0E, 0x17, 0x87, 0xF0, 0x00};
  static const uint8_t chars[] = {' ', 'A', 'z', '0', 196, 179, 218, 219, 176, 0, 255, 26, 27, '~'};
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto attr = [&] { return attrs[pick(sizeof attrs)]; };
  auto ch = [&] { return chars[pick(sizeof chars)]; };
  switch (pick(4)) {
    case 0:
      for (int k = 1 + pick(30); k > 0; --k) screen.cells[pick(ScreenRows)][pick(ScreenCols)] = Cell{ch(), attr()};
      break;
    case 1: {
      const int left = pick(ScreenCols), top = pick(ScreenRows), a = attr();
      for (int r = top; r < std::min(ScreenRows, top + 1 + pick(8)); ++r)
        for (int c = left; c < std::min(ScreenCols, left + 1 + pick(16)); ++c)
          screen.cells[r][c] = Cell{ch(), static_cast<uint8_t>(pick(3) == 0 ? attr() : a)};
      break;
    }
    case 2: {
      const int r = pick(ScreenRows);
      for (int c = 0; c < ScreenCols; ++c) screen.cells[r][c] = Cell{ch(), attr()};
      break;
    }
    default:
      screen.cursorVisible = pick(2) == 0;
      screen.cursorCol = 1 + pick(ScreenCols);
      screen.cursorRow = 1 + pick(ScreenRows);
      if (pick(5) == 0) state.known = false;  // as after a resize
  }
}

TEST(ScreenWriterRender, RandomChangesShowExactlyTheBufferInEveryStyle) {
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(StyleNames[s]);
    std::mt19937 rng(20261224u + static_cast<unsigned>(s));
    ScreenBuffer screen;
    PaintState state;
    VtScreen vt;
    for (int step = 0; step < 400 && !testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE(step);
      RandomChange(rng, screen, state);
      PaintAndCheck(screen, state, vt, Styles[s]);
    }
  }
}

// The title screen of the main menu as the cook walks the tiles.
class TitleScreenRender : public HeadlessTest {
 protected:
  std::vector<ScreenBuffer> WalkTheTiles() {
    std::vector<ScreenBuffer> frames;
    host.onWaitKey = [&] { frames.push_back(Console.screen); };
    for (uint8_t k : {key::Right, key::Right, key::Right, key::Left, key::Left, key::Left, key::Left, key::Right})
      Ext(k);
    Run([] {
      PaintTitleScreen();
      MainMenuLoop();
    });
    return frames;
  }
};

TEST_F(TitleScreenRender, TileMovesShowExactlyTheBuffer) {
  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    Program.ColorOn = colour;
    SetColorScheme();
    MainMenu = MainMenuState{};
    host = HeadlessHost{};
    const std::vector<ScreenBuffer> frames = WalkTheTiles();
    ASSERT_GE(frames.size(), 9u);
    for (int s = 0; s < 3; ++s) {
      SCOPED_TRACE(StyleNames[s]);
      PaintState state;
      VtScreen vt;
      for (const ScreenBuffer& frame : frames) PaintAndCheck(frame, state, vt, Styles[s]);
    }
  }
}

}  // namespace
