// Waiting for the queue (MsgWaitForMultipleObjects) and the key state (GetKeyState), through
// real native events on SDL's queue and the layer's own message queue.
#include <thread>

#include "platform/sdl/test_events.h"
#include "tests/platform/user_test_support.h"

namespace {

namespace ev = platform::sdl::test;
using platform::sdl::ModControl;

using UserWait = UserTest;

bool down(int virtualKey) { return GetKeyState(virtualKey) < 0; }

TEST_F(UserWait, WaitEndsWhenAMessageIsThereAndOnlyThen) {
  HWND h = makeWindow();
  drainQueue();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT);

  // A message already queued ends the wait at once, and stays queued.
  ASSERT_TRUE(PostMessageA(h, WM_USER + 5, 1, 2));
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 5u);

  // Input arriving while the program waits ends the wait; the ceiling only stops a broken wait
  // from hanging the test.
  const std::uint32_t native = nativeOf(h);
  std::thread typist([native] { ev::pushKey(native, "A", true); });
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60'000, QS_ALLINPUT), WAIT_OBJECT_0);
  typist.join();
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('A'));

  // Kernel objects are not this layer's: asking for them fails rather than waiting.
  const HANDLE object = 1;
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &object, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
}

// Other threads post while the queue's thread waits (a worker saying it is done): each post
// ends a wait, none is lost, each thread's come in its order, and a window destroyed before
// its posts were taken in loses them.
TEST_F(UserWait, PostsFromOtherThreadsEndTheWaitAndArriveInOrder) {
  HWND h = makeWindow();
  drainQueue();
  constexpr int kPerThread = 500;
  auto poster = [h](WPARAM thread) {
    for (int i = 0; i < kPerThread; ++i) EXPECT_TRUE(PostMessageA(h, WM_USER + 7, thread, i));
  };
  std::thread first(poster, 1), second(poster, 2);
  int next[3] = {0, 0, 0};
  while (next[1] < kPerThread || next[2] < kPerThread) {
    // The ceiling only stops a lost wake-up from hanging the test.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60'000, QS_ALLINPUT), WAIT_OBJECT_0)
        << "posts taken: " << next[1] << " and " << next[2];
    MSG m{};
    while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
      if (m.message != WM_USER + 7) continue;
      ASSERT_TRUE(m.wParam == 1 || m.wParam == 2);
      EXPECT_EQ(m.hwnd, h);
      EXPECT_EQ(m.lParam, next[m.wParam]) << "from thread " << m.wParam;
      next[m.wParam] = static_cast<int>(m.lParam) + 1;
    }
  }
  first.join();
  second.join();

  HWND gone = makeWindow();
  std::thread late([gone] { EXPECT_TRUE(PostMessageA(gone, WM_USER + 8, 0, 0)); });
  late.join();
  DestroyWindow(gone);
  MSG m{};
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) EXPECT_NE(m.message, WM_USER + 8u);
}

// Ctrl held, the focus goes, Ctrl is let go in another program (no event reaches this one),
// the focus comes back, Z is pressed: the key state follows each message as it is taken, and
// at the Z Ctrl is up.
TEST_F(UserWait, KeyStateFollowsTheMessagesTakenAndTheFocus) {
  HWND h = makeWindow();
  const std::uint32_t native = nativeOf(h);
  // Keys earlier tests left down are let go, as when the focus leaves.
  ASSERT_TRUE(ev::pushFocus(native, false));
  drainQueue();
  ASSERT_TRUE(ev::pushKey(native, "Left Ctrl", true, ModControl));
  ASSERT_TRUE(ev::pushFocus(native, false));
  ASSERT_TRUE(ev::pushFocus(native, true));
  ASSERT_TRUE(ev::pushKey(native, "Z", true));
  struct Step {
    UINT message;
    bool controlDown;
    bool zDown;
  } steps[] = {
      {WM_KEYDOWN, true, false},
      {WM_KILLFOCUS, false, false},
      {WM_SETFOCUS, false, false},  // the keyboard holds nothing: this test pressed no real key
      {WM_KEYDOWN, false, true},
  };
  // Nothing changes before a message is taken.
  EXPECT_FALSE(down(VK_CONTROL));
  for (const Step& step : steps) {
    MSG m{};
    ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, step.message);
    EXPECT_EQ(m.hwnd, h);
    EXPECT_EQ(down(VK_CONTROL), step.controlDown) << "after message " << m.message;
    EXPECT_EQ(down('Z'), step.zDown) << "after message " << m.message;
  }
  ASSERT_TRUE(ev::pushKey(native, "Z", false));
  drainQueue();
  EXPECT_FALSE(down('Z'));
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(4096), 0);
}

}  // namespace
