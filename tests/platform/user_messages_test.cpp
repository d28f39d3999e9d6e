// The message queue: order, peeking, sending, quitting, character translation, painting
// when idle, and the default handling of closing.
#include "platform/sdl/test_events.h"
#include "tests/platform/user_test_support.h"

namespace {

using UserMessages = UserTest;

TEST_F(UserMessages, PostedMessagesComeOutInOrderAndPeekWithoutRemoveLeavesThem) {
  HWND h = makeWindow();
  // Whatever creating the window left in the queue has to go first, or the first peek could find
  // that instead of WM_USER + 1.
  drainQueue();
  gReceived.clear();
  PostMessageA(h, WM_USER + 1, 1, 0);
  PostMessageA(h, WM_USER + 2, 2, 0);
  PostMessageA(h, WM_USER + 3, 3, 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  // The two peeks took nothing, so the loop still finds all three posts: it runs for WM_USER + 1,
  // + 2 and + 3, and GetMessageA removes one each time.
  for (UINT expected = WM_USER + 1; expected <= WM_USER + 3; ++expected) {
    ASSERT_EQ(GetMessageA(&m, 0, 0, 0), TRUE);
    EXPECT_EQ(m.message, expected);
    EXPECT_EQ(m.hwnd, h);
    DispatchMessageA(&m);
  }
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  // Peeking does not run the window procedure; the three DispatchMessageA calls do. The record
  // therefore holds three entries, and index 2 is the third post, with wParam 3.
  ASSERT_EQ(gReceived.size(), 3u);
  EXPECT_EQ(gReceived[2].wParam, 3u);
}

TEST_F(UserMessages, PeekFiltersByWindowAndMessageRange) {
  HWND a = makeWindow();
  HWND b = makeWindow();
  // This child is not put in made_: it goes when TearDown destroys its parent b.
  HWND childOfB = CreateWindowExA(0, recorderClass(), "", WS_CHILD, 0, 0, 5, 5, b, 0, 0, nullptr);
  drainQueue();
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(childOfB, WM_USER + 2, 0, 0);
  PostMessageA(0, WM_USER + 3, 0, 0);  // to the thread itself
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));  // a window's filter takes its children's too
  EXPECT_EQ(m.message, WM_USER + 2);
  // Window 0 means no window filter, so messages posted to the thread are found as well. The range
  // includes both of its ends, and WM_USER + 3 is its lower one.
  ASSERT_TRUE(PeekMessageA(&m, 0, WM_USER + 3, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 3);
  EXPECT_EQ(m.hwnd, 0u);
  // The message for window a is still queued here, but b's filter passes over it; the unfiltered
  // peek below then finds it.
  EXPECT_FALSE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  EXPECT_FALSE(PeekMessageA(nullptr, 0, 0, 0, PM_REMOVE));
}

TEST_F(UserMessages, SentMessagesRunBeforeTheCallReturnsEvenFromInsideAProcedure) {
  // Static because a lambda can only become a plain window procedure when it captures nothing. It
  // outlives the test, so it is emptied for a repeated run in the same process.
  static std::vector<UINT> order;
  order.clear();
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_USER) {
      order.push_back(WM_USER);
      // The nested send calls this same procedure again and returns its 41 before the next push.
      // That puts WM_USER + 1 between the two outer entries, and the outer call returns 41 + 1 =
      // 42.
      LRESULT inner = SendMessageA(w, WM_USER + 1, 0, 0);
      order.push_back(WM_USER + 2);
      return inner + 1;
    }
    if (m == WM_USER + 1) {
      order.push_back(WM_USER + 1);
      return 41;
    }
    return DefWindowProcA(w, m, wp, lp);
  };
  const std::string name = freshClassName("ReentrantWindow");
  wc.lpszClassName = name.c_str();
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND h = CreateWindowExA(0, name.c_str(), "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // The window was not made by makeWindow, so it is handed to the fixture by hand to be destroyed
  // in TearDown.
  made_.push_back(h);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 42);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2}));
}

TEST_F(UserMessages, QuitMessageHasNoWindowAndDispatchesToNothing) {
  makeWindow();
  drainQueue();
  gReceived.clear();
  PostQuitMessage(0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  // GetMessageA returns FALSE for WM_QUIT, which is what ends a message loop, yet it still fills
  // in the message. The peek before it sees the same message as an ordinary TRUE.
  EXPECT_EQ(GetMessageA(&m, 0, 0, 0), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.hwnd, 0u);
  // With no window there is no procedure to call, so dispatching returns 0 and the record stays
  // empty.
  EXPECT_EQ(DispatchMessageA(&m), 0);
  EXPECT_TRUE(gReceived.empty());
}

TEST_F(UserMessages, TranslateMessagePostsTheCharacterForALaterCall) {
  HWND h = makeWindow();
  drainQueue();
  ASSERT_TRUE(platform::sdl::test::pushKey(nativeOf(h), "A", true, platform::sdl::ModShift));
  // Both keys are queued before the first message is taken. Only then can the test tell whether
  // the character for A goes ahead of the second key or behind it.
  ASSERT_TRUE(platform::sdl::test::pushKey(nativeOf(h), "1", true));
  MSG m{};
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  ASSERT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('A'));
  EXPECT_TRUE(TranslateMessage(&m));
  // The character is posted: it comes next, ahead of the key typed after.
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_CHAR);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('A'));
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_KEYDOWN);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('1'));
  TranslateMessage(&m);
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_CHAR);
  EXPECT_EQ(m.wParam, static_cast<WPARAM>('1'));
  // Keys that type nothing give no character; other messages are not translated.
  MSG shift{h, WM_KEYDOWN, VK_SHIFT, 0, 0, {0, 0}};
  // TRUE says that this was a key message, not that a character was posted. The empty queue at the
  // end of the test shows that Shift gave none.
  EXPECT_TRUE(TranslateMessage(&shift));
  MSG other{h, WM_USER, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&other));
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(UserMessages, PaintComesOnlyWhenNothingElseIsQueuedAndUpdateWindowSendsItNow) {
  HWND h = makeWindow();
  drainQueue();
  // The area is invalidated before the post, yet WM_USER is taken first: the order depends on the
  // kind of message, not on which came earlier.
  InvalidateRect(h, nullptr, FALSE);
  PostMessageA(h, WM_USER, 0, 0);
  MSG m{};
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_USER);
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  EXPECT_EQ(m.hwnd, h);
  // Dispatched to default handling, which validates: no more WM_PAINT.
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  DispatchMessageA(&m);
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));

  gReceived.clear();
  EXPECT_TRUE(UpdateWindow(h));  // nothing to paint: nothing sent
  EXPECT_TRUE(receivedOf(WM_PAINT).empty());
  RECT part{10, 10, 20, 20};
  InvalidateRect(h, &part, TRUE);
  EXPECT_TRUE(UpdateWindow(h));
  // The paint message is in the record although nothing was taken or dispatched since, so
  // UpdateWindow called the procedure itself. Default handling then validated the area, which is
  // why the peek below finds nothing.
  EXPECT_EQ(receivedOf(WM_PAINT).size(), 1u);
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(UserMessages, BeginPaintReportsTheUpdateAreaAndValidates) {
  HWND h = makeWindow();
  drainQueue();
  RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, TRUE);
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(h, &ps);
  EXPECT_NE(dc, 0u);
  // The reported area is the smallest rectangle round both: left min(10, 30) = 10, top min(10, 5)
  // = 5, right max(20, 40) = 40, bottom max(20, 15) = 20.
  EXPECT_EQ(ps.rcPaint.left, 10);
  EXPECT_EQ(ps.rcPaint.top, 5);
  EXPECT_EQ(ps.rcPaint.right, 40);
  EXPECT_EQ(ps.rcPaint.bottom, 20);
  // Only the second call asked for the background to be erased; one such request is enough for the
  // whole update area.
  EXPECT_TRUE(ps.fErase);
  EXPECT_TRUE(EndPaint(h, &ps));
  MSG m{};
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(UserMessages, CloseBoxGoesThroughSysCommandAndCloseToDestroy) {
  HWND h = makeWindow();
  drainQueue();
  gReceived.clear();
  ASSERT_TRUE(platform::sdl::test::pushCloseRequest(nativeOf(h)));
  MSG m{};
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_SYSCOMMAND);
  EXPECT_EQ(m.wParam, SC_CLOSE);
  DispatchMessageA(&m);
  std::vector<UINT> seen;
  for (const Received& r : gReceived) seen.push_back(r.message);
  // One dispatch gives all four: default handling turns the system command into WM_CLOSE, and that
  // into destroying the window. The list is compared whole, so an extra message of another kind
  // fails the test too.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(UserMessages, AltF4ClosesTheWindowTheSameWay) {
  HWND h = makeWindow();
  drainQueue();
  gReceived.clear();
  ASSERT_TRUE(platform::sdl::test::pushKey(nativeOf(h), "F4", true, platform::sdl::ModAlt));
  MSG m{};
  ASSERT_TRUE(GetMessageA(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_SYSKEYDOWN);
  // Function key codes follow one another, so VK_F1 + 3 is F4.
  EXPECT_EQ(m.wParam, static_cast<WPARAM>(VK_F1 + 3));
  // Bit 29 of a key message's lParam is set while Alt is held.
  EXPECT_TRUE(m.lParam & (1 << 29));
  TranslateMessage(&m);
  DispatchMessageA(&m);
  EXPECT_FALSE(receivedOf(WM_CLOSE).empty());
  EXPECT_FALSE(IsWindow(h));
}

}  // namespace
