/*
 * Feeds keys, mouse events and resizes to the headless host and checks what the kbd calls and the
 * readers built on them hand out, in which order, and what they leave waiting. Events can be sent
 * at once or set to arrive some milliseconds later on the host's clock, which lets the tests place
 * a key on either side of a deadline. Polls and waits must leave the key for the next read, while
 * reads consume it.
 */
#include "platform/keyboard.h"

#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "support/rig.h"

namespace {

class KeyboardTest : public HeadlessTest {};

TEST_F(KeyboardTest, ExtendedKeyIsOneKeyWithItsScanCode) {
  Ext(key::Left);
  Keys("a");
  EXPECT_EQ(ReadKeyCode(), ExtKey(key::Left));
  EXPECT_TRUE(kbd::KeyPressed());
  EXPECT_EQ(ReadKeyCode(), PlainKey('a'));
  EXPECT_FALSE(kbd::KeyPressed());
}

TEST_F(KeyboardTest, TimedWaitEndsAtTheTimeOrAtTheKeyAndReadsNothing) {
  struct Case {
    int keyAfterMs, timeoutMs;
    // A key at 200 ms still counts for a 200 ms wait, one at 300 ms does not, and a timeout of 0
    // only looks at what is there already.
    bool keyWaits;
  } cases[] = {{300, 200, false}, {200, 200, true}, {0, 50, true}, {500, 0, false}};
  for (const auto& c : cases) {
    kbd::Reset();
    host.PressAfter(c.keyAfterMs, PlainKey('k'));
    int64_t before = host.NowMs();
    EXPECT_EQ(kbd::WaitForKey(c.timeoutMs), c.keyWaits) << c.keyAfterMs << "/" << c.timeoutMs;
    EXPECT_LE(host.NowMs() - before, c.timeoutMs) << c.keyAfterMs << "/" << c.timeoutMs;
    // Where the wait timed out the key has yet to come, so this read waits for it, and the next
    // case starts without it.
    EXPECT_EQ(ReadKeyCode(), PlainKey('k')) << "the wait left the key in the buffer";
  }
}

TEST_F(KeyboardTest, TheScreenIsShownBeforeAWaitButNotForAPoll) {
  Keys("xy");
  EXPECT_TRUE(kbd::KeyPressed());
  EXPECT_EQ(host.presents, 0);
  // The poll above already moved x into the buffer, while y is still with the host.
  ReadKeyCode();  // taken from the buffer: no wait
  EXPECT_EQ(host.presents, 0);
  ReadKeyCode();
  EXPECT_EQ(host.presents, 1) << "the host is waited on for the second key";
}

TEST_F(KeyboardTest, ClicksAndTheWheelComeInOrderAndReleasesNever) {
  host.Click(10, 12);
  host.WheelDown(3, 4);
  Keys("a");
  host.Send(MouseEvent(MouseAction::Press, 5, 5, 2));  // the right button does nothing
  host.Send(ResizeEvent(100, 40));
  Keys("b");
  // Exactly four events come out of the six sent: the right button press and the resize between a
  // and b yield nothing, not even an empty event.
  InputEvent e = ReadInput();
  EXPECT_TRUE(IsClick(e));
  EXPECT_EQ(e.mouse.col, 10);
  EXPECT_EQ(e.mouse.row, 12);
  EXPECT_TRUE(IsMouse(ReadInput(), MouseAction::WheelDown));
  EXPECT_EQ(ReadInput(), KeyEvent(PlainKey('a')));
  EXPECT_EQ(ReadInput(), KeyEvent(PlainKey('b')));
}

TEST_F(KeyboardTest, AKeyReadPassesOverTheMouseButAnyKeyTakesAClick) {
  host.Click(1, 1);
  Keys("q");
  EXPECT_EQ(ReadKeyCode(), PlainKey('q'));
  host.WheelUp(1, 1);
  host.Click(2, 2);
  Keys("r");
  // Passes over the wheel turn and uses up the click, which leaves r for the read below.
  ReadAnyKey();
  EXPECT_EQ(ReadKeyCode(), PlainKey('r')) << "the click was the key, the wheel turn passed over";
}

TEST_F(KeyboardTest, AWaitForAKeyPassesOverTheWheelButNotAClick) {
  host.WheelDown(1, 1);
  host.PressAfter(300, PlainKey('k'));
  EXPECT_FALSE(kbd::WaitForKey(100));
  EXPECT_TRUE(kbd::WaitForKey(500));
  // ReadInput does deliver wheel turns, so getting k here shows that the waits threw the turn away
  // and did not just skip it.
  EXPECT_EQ(ReadInput(), KeyEvent(PlainKey('k')));
  host.WheelDown(1, 1);
  host.ClickAfter(50, 4, 4);
  kbd::WaitForKey();
  EXPECT_TRUE(IsClick(ReadInput()));
}

TEST_F(KeyboardTest, FlushingDropsClicksAndTheWheelWithTheKeys) {
  host.Click(1, 1);
  Keys("ab");
  host.WheelUp(1, 1);
  FlushKeys();
  EXPECT_FALSE(kbd::KeyPressed());
  EXPECT_EQ(host.KeysLeft(), 0u);
}

// Each click carries the host's time; a second click counts as the other half
// of a double click only within 400 ms and with nothing read between.
TEST_F(KeyboardTest, ADoubleClickIsASecondClickInTimeWithNothingBetween) {
  struct Case {
    const char* what;
    int gapMs;
    bool keyBetween;
    bool isDouble;
  } cases[] = {
      {"100 ms apart", 100, false, true},
      {"400 ms apart", 400, false, true},
      {"401 ms apart", 401, false, false},
      {"a key between", 100, true, false},
  };
  // Starts afresh so that the second click of one case cannot pair with the first click of the
  // next.
  for (const Case& c : cases) {
    kbd::Reset();
    host.Click(7, 9);
    if (c.keyBetween) Keys("x");
    // One column to the right of the first click, which still makes a double click.
    host.ClickAfter(c.gapMs, 8, 9);
    const InputEvent first = ReadInput();
    EXPECT_FALSE(FirstOfDoubleClick(first.mouse)) << c.what << ": the first click has none before it";
    if (c.keyBetween) ReadInput();
    const InputEvent second = ReadInput();
    ASSERT_TRUE(IsClick(second)) << c.what;
    EXPECT_EQ(second.mouse.atMs - first.mouse.atMs, c.gapMs) << c.what;
    auto before = FirstOfDoubleClick(second.mouse);
    EXPECT_EQ(before.has_value(), c.isDouble) << c.what;
    if (before) {
      // Column 7 is the first click's; 8 would mean that the second click was returned as its own
      // partner.
      EXPECT_EQ(before->col, 7) << c.what;
    }
  }
}

}  // namespace
