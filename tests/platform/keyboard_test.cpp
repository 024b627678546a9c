#include "platform/keyboard.h"

#include "support/rig.h"

namespace {

class KeyboardTest : public HeadlessTest {};

TEST_F(KeyboardTest, ExtendedKeyIsAZeroThenItsScanCodeAndBothWaitAsOneKey) {
  Ext(key::Left);
  Keys("a");
  EXPECT_EQ(kbd::ReadKey(), 0);
  EXPECT_TRUE(kbd::KeyPressed()) << "the scan code is already waiting";
  EXPECT_EQ(kbd::ReadKey(), key::Left);
  EXPECT_EQ(kbd::ReadKey(), 'a');
  EXPECT_FALSE(kbd::KeyPressed());
}

TEST_F(KeyboardTest, TimedWaitEndsAtTheTimeOrAtTheKeyAndReadsNothing) {
  struct Case {
    int keyAfterMs, timeoutMs;
    bool keyWaits;
  } cases[] = {{300, 200, false}, {200, 200, true}, {0, 50, true}, {500, 0, false}};
  for (const auto& c : cases) {
    kbd::Reset();
    host.PressAfter(c.keyAfterMs, PlainKey('k'));
    int64_t before = host.NowMs();
    EXPECT_EQ(kbd::WaitForKey(c.timeoutMs), c.keyWaits) << c.keyAfterMs << "/" << c.timeoutMs;
    EXPECT_LE(host.NowMs() - before, c.timeoutMs) << c.keyAfterMs << "/" << c.timeoutMs;
    EXPECT_EQ(kbd::ReadKey(), 'k') << "the wait left the key in the buffer";
  }
}

TEST_F(KeyboardTest, TheScreenIsShownBeforeAWaitButNotForAPoll) {
  Keys("xy");
  EXPECT_TRUE(kbd::KeyPressed());
  EXPECT_EQ(host.presents, 0);
  kbd::ReadKey();  // taken from the buffer: no wait
  EXPECT_EQ(host.presents, 0);
  kbd::ReadKey();
  EXPECT_EQ(host.presents, 1) << "the host is waited on for the second key";
}

}  // namespace
