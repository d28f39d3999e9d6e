// Native input turned into messages: the key table, pointer coordinates and flags, move
// coalescing, capture, the wheel, and the pointer and foreground seams.
#include "platform/sdl/test_events.h"
#include "platform/user/cursor_table.h"
#include "platform/test_seams.h"
#include "tests/platform/user_test_support.h"

namespace {

namespace ev = platform::sdl::test;
using platform::sdl::ModAlt;
using platform::sdl::ModNumLock;

using UserInput = UserTest;

// Pushes native events at a test window and reads back the Win32 messages they turn into,
// comparing target window, wParam and lParam. Tests first drain what creating the window queued,
// since next() takes the oldest message whatever it is and a leftover would shift the later
// checks. On an empty queue next() records a failure and returns a zeroed MSG, so the checks after
// it still run on defined values. Capture, the shown cursor and the pointer and foreground
// overrides are state outside the queue, so they are read through their own calls.
MSG next() {
  MSG m{};
  EXPECT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  return m;
}

TEST_F(UserInput, KeysBecomeVirtualKeyCodes) {
  struct Case {
    const char* key;
    unsigned modifiers;
    int virtualKey;
    // Bit 24 of lParam, which separates keys that share a virtual key code: Return and Keypad
    // Enter both give VK_RETURN, and only the second sets it.
    bool extended;
  } cases[] = {
      {"1", 0, '1', false},
      {"0", 0, '0', false},
      {"Keypad 1", ModNumLock, VK_NUMPAD0 + 1, false},  // distinct from the main row's '1'
      {"Keypad 0", ModNumLock, VK_NUMPAD0, false},
      {"Keypad 1", 0, VK_END, false},                   // Num Lock off: the key's other meaning
      {"A", 0, 'A', false},
      {"Z", 0, 'Z', false},
      {"Escape", 0, VK_ESCAPE, false},
      {"Return", 0, VK_RETURN, false},
      {"Keypad Enter", ModNumLock, VK_RETURN, true},
      {"Space", 0, VK_SPACE, false},
      {"Left", 0, VK_LEFT, true},
      {"PageUp", 0, VK_PRIOR, true},
      {"Delete", 0, VK_DELETE, true},
      {"F1", 0, VK_F1, false},
      {"F12", 0, VK_F1 + 11, false},
      {"Left Shift", 0, VK_SHIFT, false},
      {"Right Ctrl", 0, VK_CONTROL, true},
      {"-", 0, VK_OEM_MINUS, false},
      {"Keypad *", ModNumLock, VK_MULTIPLY, false},
  };
  HWND h = makeWindow();
  drainQueue();
  for (const Case& c : cases) {
    // Only the press is pushed, so one case yields one message and next() stays in step with the
    // table.
    ASSERT_TRUE(ev::pushKey(nativeOf(h), c.key, true, c.modifiers)) << c.key;
    MSG m = next();
    EXPECT_EQ(m.message, WM_KEYDOWN) << c.key;
    EXPECT_EQ(m.hwnd, h);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(c.virtualKey)) << c.key;
    EXPECT_EQ((m.lParam >> 24) & 1, c.extended ? 1 : 0) << c.key;
    EXPECT_EQ(m.lParam & 0xFFFF, 1) << c.key;  // repeat count
  }
}

TEST_F(UserInput, KeyMessageFlagsForRepeatReleaseAndAlt) {
  HWND h = makeWindow();
  drainQueue();
  ASSERT_TRUE(ev::pushKey(nativeOf(h), "2", true));
  ASSERT_TRUE(ev::pushKey(nativeOf(h), "2", true, 0, true));  // auto-repeat
  ASSERT_TRUE(ev::pushKey(nativeOf(h), "2", false));
  ASSERT_TRUE(ev::pushKey(nativeOf(h), "X", true, ModAlt));
  ASSERT_TRUE(ev::pushKey(nativeOf(h), "X", false, ModAlt));
  // Declarators are evaluated from left to right, so the names match the order in which the events
  // were pushed.
  MSG first = next(), repeat = next(), up = next(), altDown = next(), altUp = next();
  EXPECT_EQ(first.message, WM_KEYDOWN);
  // The top two bits of lParam are the previous state (30) and the release flag (31). The unsigned
  // cast keeps the shift from dragging the sign bit along, so a release reads as 3 and not as a
  // negative number.
  EXPECT_EQ(static_cast<DWORD>(first.lParam) >> 30, 0u);
  EXPECT_EQ((static_cast<DWORD>(first.lParam) >> 16) & 0xFF, 0x03u);  // the key's scan code
  EXPECT_EQ(repeat.message, WM_KEYDOWN);
  EXPECT_EQ(static_cast<DWORD>(repeat.lParam) >> 30, 1u);  // was already down
  EXPECT_EQ(up.message, WM_KEYUP);
  EXPECT_EQ(up.wParam, static_cast<WPARAM>('2'));
  EXPECT_EQ(static_cast<DWORD>(up.lParam) >> 30, 3u);  // was down, is released
  // No Alt key event was pushed: the modifier carried by the X event alone makes this a system key
  // message.
  EXPECT_EQ(altDown.message, WM_SYSKEYDOWN);
  EXPECT_EQ(altDown.wParam, static_cast<WPARAM>('X'));
  // Bit 29 says that Alt was held during the key event.
  EXPECT_TRUE(altDown.lParam & (1 << 29));
  EXPECT_EQ(altUp.message, WM_SYSKEYUP);
}

TEST_F(UserInput, PointerMessagesCarryClientCoordinatesAndButtonFlags) {
  HWND h = makeWindow();
  drainQueue();
  ASSERT_TRUE(ev::pushButton(nativeOf(h), platform::sdl::ButtonLeft, true, 10, 20));
  // The held buttons are a bit mask while buttons are numbered from 1, hence the minus one: the
  // left button becomes bit 0.
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 15, 25, 1u << (platform::sdl::ButtonLeft - 1)));
  ASSERT_TRUE(ev::pushButton(nativeOf(h), platform::sdl::ButtonLeft, false, 15, 25));
  ASSERT_TRUE(ev::pushButton(nativeOf(h), platform::sdl::ButtonRight, true, 1, 2));
  ASSERT_TRUE(ev::pushWheel(nativeOf(h), -1));
  MSG down = next(), move = next(), up = next(), right = next(), wheel = next();
  EXPECT_EQ(down.message, WM_LBUTTONDOWN);
  EXPECT_EQ(down.lParam, MAKELPARAM(10, 20));
  // The flags describe the state after the event: a press includes its own button, and the release
  // below leaves 0.
  EXPECT_EQ(down.wParam, MK_LBUTTON);
  EXPECT_EQ(move.message, WM_MOUSEMOVE);
  EXPECT_EQ(move.lParam, MAKELPARAM(15, 25));
  EXPECT_EQ(move.wParam, MK_LBUTTON);
  EXPECT_EQ(up.message, WM_LBUTTONUP);
  EXPECT_EQ(up.wParam, 0u);
  EXPECT_EQ(right.message, WM_RBUTTONDOWN);
  EXPECT_EQ(right.wParam, MK_RBUTTON);
  EXPECT_EQ(wheel.message, WM_MOUSEWHEEL);
  // One notch is 120, signed, in the high word; without the SHORT cast -120 would read as 65416.
  EXPECT_EQ(static_cast<SHORT>(HIWORD(wheel.wParam)), -120);
}

TEST_F(UserInput, ConsecutiveMovesCollapseIntoTheLatest) {
  HWND h = makeWindow();
  drainQueue();
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 1, 1));
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 2, 2));
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 3, 3));
  // The key splits the moves into two runs. Merging across it would change whether the pointer
  // moved before or after the key press, so five moves must leave two messages with the key
  // between them.
  ASSERT_TRUE(ev::pushKey(nativeOf(h), "A", true));
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 4, 4));
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 5, 5));
  MSG a = next(), key = next(), b = next();
  EXPECT_EQ(a.message, WM_MOUSEMOVE);
  EXPECT_EQ(a.lParam, MAKELPARAM(3, 3));
  EXPECT_EQ(key.message, WM_KEYDOWN);
  EXPECT_EQ(b.message, WM_MOUSEMOVE);
  EXPECT_EQ(b.lParam, MAKELPARAM(5, 5));
  MSG m{};
  // The queue must be empty now, which shows that the earlier positions were dropped and not
  // merely delayed.
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(UserInput, CaptureKeepsPointerMessagesComingFromOutside) {
  HWND h = makeWindow();
  drainQueue();
  // Without capture, the pointer outside the client area gives nothing.
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), -5, 10));
  MSG m{};
  EXPECT_FALSE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));

  // SetCapture returns the previous owner, and 0 means there was none.
  EXPECT_EQ(SetCapture(h), 0u);
  EXPECT_EQ(GetCapture(), h);
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), -5, -3));
  m = next();
  EXPECT_EQ(m.message, WM_MOUSEMOVE);
  // Left of and above the client area: the unsigned halves wrap to near 65535.
  EXPECT_EQ(LOWORD(static_cast<DWORD>(m.lParam)), 65531);
  // -3 in 16 bits is 65536 - 3 = 65533. Code reading such a position has to take the halves as
  // signed to get the negative value back.
  EXPECT_EQ(HIWORD(static_cast<DWORD>(m.lParam)), 65533);

  // One capture: a second window taking it takes it away, and the loser hears of it.
  HWND other = makeWindow();
  // Creating the second window may already have sent messages; clearing them leaves only what the
  // change of capture sends.
  gReceived.clear();
  EXPECT_EQ(SetCapture(other), h);
  // Nothing takes messages from the queue in between, so the loser must be told during SetCapture
  // itself.
  ASSERT_EQ(receivedOf(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(receivedOf(WM_CAPTURECHANGED)[0].window, h);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_EQ(SetCapture(0), 0u);
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(UserInput, DestroyingTheCaptureWindowEndsTheCapture) {
  HWND h = makeWindow();
  SetCapture(h);
  DestroyWindow(h);
  // A capture left on a destroyed window would send pointer messages to a handle that no longer
  // exists.
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(UserInput, PointerMessagesGoToTheChildUnderThePointer) {
  HWND h = makeWindow();
  HWND child = CreateWindowExA(0, recorderClass(), "", WS_CHILD | WS_VISIBLE, 100, 50, 40, 30, h, 0, 0, nullptr);
  ASSERT_NE(child, 0u);
  drainQueue();
  // The event goes to the parent's native window. The child covers x 100 to 139 and y 50 to 79, so
  // 110, 60 falls inside it and becomes 10, 10 in its own coordinates.
  ASSERT_TRUE(ev::pushButton(nativeOf(h), platform::sdl::ButtonLeft, true, 110, 60));
  // 90 is left of the child, so the release goes to the parent: a press alone does not capture the
  // pointer.
  ASSERT_TRUE(ev::pushButton(nativeOf(h), platform::sdl::ButtonLeft, false, 90, 60));
  MSG inChild = next(), outside = next();
  EXPECT_EQ(inChild.hwnd, child);
  EXPECT_EQ(inChild.lParam, MAKELPARAM(10, 10));
  EXPECT_EQ(outside.hwnd, h);
  EXPECT_EQ(outside.lParam, MAKELPARAM(90, 60));
}

TEST_F(UserInput, TheClassCursorOfTheWindowUnderThePointerIsShown) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hCursor = LoadCursorA(0, IDC_NO);
  const std::string name = freshClassName("NoEntryWindow");
  wc.lpszClassName = name.c_str();
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND h = makeWindow();
  HWND child = CreateWindowExA(0, name.c_str(), "", WS_CHILD | WS_VISIBLE, 100, 50, 40, 30, h, 0, 0, nullptr);
  ASSERT_NE(child, 0u);
  drainQueue();
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 110, 60));
  // The cursor is read only after the queue has been worked through, because the pushed move has
  // to be handled first.
  drainQueue();
  EXPECT_EQ(platform::user::shownCursor(), LoadCursorA(0, IDC_NO));
  // Outside the child the cursor must change back; otherwise the child's would stick after the
  // pointer left it.
  ASSERT_TRUE(ev::pushPointerMove(nativeOf(h), 300, 300));
  drainQueue();
  EXPECT_EQ(platform::user::shownCursor(), LoadCursorA(0, IDC_ARROW));
}

TEST_F(UserInput, PointerAndForegroundSeams) {
  HWND h = makeWindow();
  platform::seams::setPointerScreenPosition(410, 300);
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 410);
  EXPECT_EQ(p.y, 300);
  ASSERT_TRUE(SetCursorPos(400, 300));
  ASSERT_TRUE(GetCursorPos(&p));
  // SetCursorPos moves the overridden position too, so code under test can set the pointer and
  // read it back without touching the real one.
  EXPECT_EQ(p.x, 400);
  platform::seams::setForegroundWindowOverride(h);
  EXPECT_EQ(GetForegroundWindow(), h);
  // Each override is cleared on its own.
  platform::seams::clearPointerScreenPosition();
  EXPECT_EQ(GetForegroundWindow(), h) << "the foreground override stays";
  platform::seams::setPointerScreenPosition(5, 6);
  // The mirror of the check above: dropping the foreground override, by passing 0, must leave the
  // pointer override alone.
  platform::seams::setForegroundWindowOverride(0);
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 5) << "the pointer override stays";
  EXPECT_EQ(p.y, 6);
  platform::seams::clearPointerScreenPosition();
  HWND real = GetForegroundWindow();  // the desktop's answer: a window of ours or none
  // Which window the desktop has in front depends on the machine running the test, so both
  // outcomes are accepted.
  EXPECT_TRUE(real == 0 || IsWindow(real));
  EXPECT_FALSE(GetCursorPos(nullptr));
}

TEST(UserClock, TickCountMovesForward) {
  DWORD a = GetTickCount();
  DWORD b = GetTickCount();
  // Two calls in a row can fall within the same millisecond, so equal values must pass.
  EXPECT_GE(b, a);
}

}  // namespace
