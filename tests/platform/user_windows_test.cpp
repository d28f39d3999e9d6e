// Classes and windows: registration, creation and destruction with their messages inside
// the calls, the frame metrics, the child-window tree and stale handles.
#include <cctype>
#include <string>

#include "platform/sdl/test_events.h"
#include "tests/platform/user_test_support.h"

namespace {

// A named function, so that a test can compare the address a class reports with the one it
// registered.
LRESULT plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

TEST(UserClasses, RegisteringANameTwiceFailsWhateverTheCase) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plainProc;
  const std::string name = freshClassName("DuplicateTest");
  wc.lpszClassName = name.c_str();
  ATOM first = RegisterClassA(&wc);
  EXPECT_NE(first, 0);
  EXPECT_EQ(RegisterClassA(&wc), 0);
  std::string lowerCase = name;
  // The cast to unsigned char matters because std::tolower is undefined for negative values other
  // than EOF, and a plain char may be negative.
  for (char& c : lowerCase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // If the name had no capital letter, the next registration would only repeat the one above and
  // say nothing about case.
  ASSERT_NE(lowerCase, name);
  wc.lpszClassName = lowerCase.c_str();
  EXPECT_EQ(RegisterClassA(&wc), 0);

  WNDCLASSEXA ex{};
  ex.cbSize = 48;
  ex.lpfnWndProc = plainProc;
  ex.lpszClassName = name.c_str();
  // The extended call is refused as well, so names registered through either function count for
  // both.
  EXPECT_EQ(RegisterClassExA(&ex), 0);
}

TEST(UserClasses, ExtendedClassIsFoundWithItsFields) {
  WNDCLASSEXA out{};
  EXPECT_FALSE(GetClassInfoExA(0, "NoSuchClass", &out));
  WNDCLASSEXA ex{};
  ex.cbSize = 48;  // the record's size on the system it comes from
  ex.lpfnWndProc = plainProc;
  ex.hCursor = LoadCursorA(0, IDC_ARROW);
  ex.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  const std::string name = freshClassName("ExtendedTest");
  ex.lpszClassName = name.c_str();
  ASSERT_NE(RegisterClassExA(&ex), 0);
  ASSERT_TRUE(GetClassInfoExA(0, name.c_str(), &out));
  EXPECT_EQ(out.lpfnWndProc, &plainProc);
  EXPECT_EQ(out.hCursor, ex.hCursor);
  EXPECT_EQ(out.hbrBackground, ex.hbrBackground);
  // Without this, the comparison above would also hold if both brushes were 0.
  EXPECT_NE(out.hbrBackground, 0u);
}

TEST(UserClasses, ClassWithoutNameOrProcedureIsRefused) {
  WNDCLASSA wc{};
  // The two parts are left out one at a time: first a name without a procedure, then a procedure
  // without a name. Each refusal thus has a single cause.
  wc.lpszClassName = "NoProcedure";
  EXPECT_EQ(RegisterClassA(&wc), 0);
  wc.lpfnWndProc = plainProc;
  wc.lpszClassName = nullptr;
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(RegisterClassA(nullptr), 0);
}

// The class name GetClassInfoExA hands out is kept by callers (the framework keeps it in a
// global), so it must outlive any number of later registrations, the status bar's included.
TEST(UserClasses, TheClassNameHandedOutStaysPutAcrossLaterRegistrations) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plainProc;
  const std::string kept = freshClassName("Kept");
  wc.lpszClassName = kept.c_str();
  ASSERT_NE(RegisterClassA(&wc), 0);
  WNDCLASSEXA first{};
  ASSERT_TRUE(GetClassInfoExA(0, kept.c_str(), &first));
  // The pointer itself is kept, not a copy of the text, because it is the address that must stay
  // valid.
  const char* name = first.lpszClassName;
  ASSERT_STREQ(name, kept.c_str());
  // Names kept in storage that moves as it grows would change their address somewhere in these
  // registrations. The checks after the loop compare the address handed out now with the old one,
  // then read the text through the old one.
  for (int i = 0; i < 2000; ++i) {
    std::string other = freshClassName("Later");
    wc.lpszClassName = other.c_str();
    ASSERT_NE(RegisterClassA(&wc), 0) << other;
  }
  WNDCLASSEXA again{};
  ASSERT_TRUE(GetClassInfoExA(0, kept.c_str(), &again));
  EXPECT_EQ(again.lpszClassName, name);
  EXPECT_STREQ(name, kept.c_str());
}

using UserWindows = UserTest;

TEST_F(UserWindows, CreationSendsWmCreateInsideTheCall) {
  HWND h = makeWindow();
  ASSERT_NE(h, 0u);
  // No message is taken or dispatched between creation and this check, so the WM_CREATE in the
  // record can only have come from inside CreateWindowExA. SetUp emptied the record, hence exactly
  // one.
  auto created = receivedOf(WM_CREATE);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].window, h);
  EXPECT_TRUE(IsWindow(h));
}

TEST_F(UserWindows, UnknownClassOrChildWithoutParentGivesNoWindow) {
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
  EXPECT_EQ(CreateWindowExA(0, recorderClass(), "", WS_CHILD, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
  // Both attempts fail before any window procedure is called, so not even a WM_CREATE is recorded.
  EXPECT_TRUE(gReceived.empty());
}

TEST_F(UserWindows, FrameMetricsOfCaptionedBorderedAndBareWindows) {
  struct Case {
    DWORD style;
    // Expected client size of an 800x600 window. With the caption, 800 - 2 * 3 = 794 and 600 - 2 *
    // 3 - 16 = 578; with the thin border of one pixel a side, 798 and 598.
    int clientWidth, clientHeight;
  } cases[] = {
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, 794, 578},  // border 3, caption 16
      {WS_POPUP | WS_BORDER, 798, 598},                // thin border
      {WS_POPUP, 800, 600},
  };
  for (const Case& c : cases) {
    HWND h = makeWindow(c.style);
    ASSERT_NE(h, 0u);
    RECT outer, client;
    ASSERT_TRUE(GetWindowRect(h, &outer));
    ASSERT_TRUE(GetClientRect(h, &client));
    // CW_USEDEFAULT puts a pop-up window at the screen's corner; the size is the outer size.
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(outer.right, 800);
    EXPECT_EQ(outer.bottom, 600);
    EXPECT_EQ(client.right, c.clientWidth) << std::hex << c.style;
    EXPECT_EQ(client.bottom, c.clientHeight) << std::hex << c.style;
  }
}

TEST_F(UserWindows, ThinBorderedScreenSizedWindowCoversTheScreen) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  HWND h = makeWindow(WS_POPUP | WS_VISIBLE | WS_BORDER | WS_SYSMENU, sw, sh);
  ASSERT_NE(h, 0u);
  RECT outer, client;
  GetWindowRect(h, &outer);
  GetClientRect(h, &client);
  EXPECT_EQ(outer.right, sw);
  EXPECT_EQ(outer.bottom, sh);
  // The thin border takes one pixel on each side, two in each direction, while the outer size
  // stays that of the screen.
  EXPECT_EQ(client.right, sw - 2);
  EXPECT_EQ(client.bottom, sh - 2);
  // The native window is the whole screen; its pixel (10, 10) is client pixel (9, 9).
  drainQueue();
  ASSERT_TRUE(platform::sdl::test::pushButton(nativeOf(h), platform::sdl::ButtonLeft, true, 10, 10));
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_LBUTTONDOWN);
  EXPECT_EQ(m.lParam, MAKELPARAM(9, 9));
}

TEST_F(UserWindows, ChildWindowsKeepParentIdAndRectangle) {
  HWND top = makeWindow();
  // For a child window the menu argument carries its control id, here 77, which GetDlgCtrlID gives
  // back below.
  HWND child = CreateWindowExA(0, recorderClass(), "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top,
                               static_cast<HMENU>(77), 0, nullptr);
  ASSERT_NE(child, 0u);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgCtrlID(child), 77);
  RECT r;
  ASSERT_TRUE(GetWindowRect(child, &r));
  // Screen coordinates: the parent's client area starts at (3, 19).
  EXPECT_EQ(r.left, 13);
  EXPECT_EQ(r.top, 39);
  // The size is the 30 by 40 asked for, added to the corner: 13 + 30 = 43 and 39 + 40 = 79.
  EXPECT_EQ(r.right, 43);
  EXPECT_EQ(r.bottom, 79);
  ASSERT_TRUE(MoveWindow(child, 1, 2, 50, 60, TRUE));
  ASSERT_TRUE(GetClientRect(child, &r));
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.bottom, 60);
  auto sized = receivedOf(WM_SIZE);
  ASSERT_FALSE(sized.empty());
  // Creating windows may have sent WM_SIZE already, so only the last one is looked at: it must be
  // the child's, with the new client size.
  EXPECT_EQ(sized.back().window, child);
  EXPECT_EQ(sized.back().lParam, MAKELPARAM(50, 60));
}

TEST_F(UserWindows, ExtremePlacesAndSizesAreKeptInRange) {
  constexpr int kMax = 0x7FFFFFFF;
  HWND top = makeWindow();
  // Position and size are both the largest int, so adding them without a limit would overflow when
  // the right and bottom edges are worked out.
  HWND child = CreateWindowExA(0, recorderClass(), "", WS_CHILD | WS_BORDER, kMax, kMax, kMax, kMax, top, 0, 0,
                               nullptr);
  ASSERT_NE(child, 0u);
  RECT r;
  ASSERT_TRUE(GetWindowRect(child, &r));
  // Had the right edge wrapped round, it would lie to the left of the left one.
  EXPECT_GT(r.right, r.left);
  ASSERT_TRUE(MoveWindow(child, -kMax, -kMax, -5, kMax, FALSE));
  ASSERT_TRUE(GetClientRect(child, &r));
  EXPECT_EQ(r.right, 0);  // a negative width is no width
  EXPECT_GT(r.bottom, 0);
}

TEST_F(UserWindows, DestroySendsWmDestroyInsideAndTakesChildrenAlong) {
  HWND top = makeWindow();
  HWND child = CreateWindowExA(0, recorderClass(), "", WS_CHILD, 0, 0, 5, 5, top, 0, 0, nullptr);
  HWND grandchild = CreateWindowExA(0, recorderClass(), "", WS_CHILD, 0, 0, 5, 5, child, 0, 0, nullptr);
  ASSERT_NE(grandchild, 0u);
  gReceived.clear();
  ASSERT_TRUE(DestroyWindow(top));
  auto destroyed = receivedOf(WM_DESTROY);
  // One each for the top window, its child and its grandchild; only the top one was destroyed by a
  // call of the test's own.
  ASSERT_EQ(destroyed.size(), 3u);
  EXPECT_EQ(destroyed[0].window, top);  // the parent hears first
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
}

// WM_DESTROY goes down the tree, a window before its children; WM_NCDESTROY comes back up,
// children before their window, and is the last message each window hears.
TEST_F(UserWindows, DestroySequenceGoesDownThenBackUp) {
  HWND top = makeWindow();
  auto makeChild = [](HWND parent) {
    return CreateWindowExA(0, recorderClass(), "", WS_CHILD, 0, 0, 5, 5, parent, 0, 0, nullptr);
  };
  HWND first = makeChild(top);
  HWND grandchild = makeChild(first);
  HWND second = makeChild(top);
  ASSERT_NE(second, 0u);
  gReceived.clear();
  ASSERT_TRUE(DestroyWindow(top));

  std::vector<std::pair<UINT, HWND>> seen;
  for (const Received& r : gReceived)
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) seen.emplace_back(r.message, r.window);
  // On the way down, first and everything under it come before second. On the way up a window
  // waits for its children: grandchild, then first, then second, and top last.
  const std::vector<std::pair<UINT, HWND>> expected = {
      {WM_DESTROY, top},          {WM_DESTROY, first},    {WM_DESTROY, grandchild}, {WM_DESTROY, second},
      {WM_NCDESTROY, grandchild}, {WM_NCDESTROY, first},  {WM_NCDESTROY, second},   {WM_NCDESTROY, top},
  };
  EXPECT_EQ(seen, expected);
  for (HWND h : {top, first, grandchild, second}) {
    std::vector<UINT> after;
    bool ended = false;
    for (const Received& r : gReceived) {
      if (r.window != h) continue;
      if (ended) after.push_back(r.message);
      // The flag is set after the check above, so WM_NCDESTROY itself does not count as a message
      // that came after the end.
      ended = ended || r.message == WM_NCDESTROY;
    }
    EXPECT_TRUE(after.empty()) << "a message after WM_NCDESTROY";
  }
}

TEST_F(UserWindows, CallsOnADeadHandleFailHarmlessly) {
  HWND h = makeWindow();
  // The context is taken while the window lives, so that the calls below get one that has gone
  // stale along with its window.
  HDC dc = GetDC(h);
  ASSERT_TRUE(DestroyWindow(h));
  gReceived.clear();
  // Known values, so that the check after the failed GetWindowRect can see that the rectangle was
  // left untouched.
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(DestroyWindow(h));
  EXPECT_FALSE(UpdateWindow(h));
  EXPECT_FALSE(ShowWindow(h, SW_SHOW));
  EXPECT_FALSE(GetWindowRect(h, &r));
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
  EXPECT_EQ(ReleaseDC(h, dc), 0);
  EXPECT_FALSE(SwapBuffers(dc));
  EXPECT_EQ(GetDC(h), 0u);
  EXPECT_FALSE(SetPropA(h, "x", 1));
  EXPECT_TRUE(gReceived.empty());
  // A handle of another table is no window either.
  EXPECT_FALSE(IsWindow(dc));
  EXPECT_FALSE(UpdateWindow(0));
}

TEST_F(UserWindows, CreationCanBeRefusedByTheProcedure) {
  // Static for the procedure's sake, which may capture nothing, and set to 0 again in case the
  // test is repeated in the same process.
  static int destroys;
  destroys = 0;
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    // Answering WM_CREATE with -1 refuses the window: CreateWindowExA destroys it and returns 0.
    // The procedure therefore hears WM_DESTROY once, though the caller never gets a handle to
    // clean up.
    if (m == WM_CREATE) return -1;
    if (m == WM_DESTROY) ++destroys;
    return DefWindowProcA(w, m, wp, lp);
  };
  const std::string name = freshClassName("RefusingWindow");
  wc.lpszClassName = name.c_str();
  ASSERT_NE(RegisterClassA(&wc), 0);
  EXPECT_EQ(CreateWindowExA(0, name.c_str(), "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0u);
  EXPECT_EQ(destroys, 1);
}

TEST_F(UserWindows, TitleAndProperties) {
  HWND h = makeWindow();
  ASSERT_TRUE(SetWindowTextA(h, "Caf\xE9"));
  // The title has four characters, but four bytes hold only three and the terminator. The text is
  // cut to fit, and the result counts the characters copied without the terminator.
  char buffer[4];
  EXPECT_EQ(GetWindowTextA(h, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "Caf");

  EXPECT_EQ(GetPropA(h, "Normal"), 0u);
  ASSERT_TRUE(SetPropA(h, "Normal", 11));
  ASSERT_TRUE(SetPropA(h, "Hover", 22));
  // Property names are matched without regard to case. Removing one returns the value it had and
  // leaves the others, such as Hover, in place.
  EXPECT_EQ(GetPropA(h, "normal"), 11u);
  EXPECT_EQ(RemovePropA(h, "NORMAL"), 11u);
  EXPECT_EQ(GetPropA(h, "Normal"), 0u);
  EXPECT_EQ(GetPropA(h, "Hover"), 22u);
  EXPECT_FALSE(SetPropA(h, nullptr, 1));
}

TEST(UserScreen, MetricsGiveThePrimaryScreen) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  // An unknown index gives 0, not an error of its own.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
}

}  // namespace

// A window DC lets go of what was selected into it when it is released or when its window
// goes, so that object can be deleted afterwards.
TEST_F(UserTest, WindowDcsLetGoOfTheirPaletteWhenReleasedOrDestroyed) {
  HWND window = makeWindow();
  HPALETTE released = CreateHalftonePalette(0);
  HDC dc = GetDC(window);
  SelectPalette(dc, released, FALSE);
  // The refused deletion leaves the palette usable, so the same handle can be deleted once the
  // context is released.
  EXPECT_FALSE(DeleteObject(released));  // still held by the context
  ReleaseDC(window, dc);
  EXPECT_TRUE(DeleteObject(released));

  HWND doomed = makeWindow();
  HPALETTE destroyed = CreateHalftonePalette(0);
  // The context's handle is not kept, so nothing here can release it: destroying the window is
  // what has to let go of the palette.
  SelectPalette(GetDC(doomed), destroyed, FALSE);
  DestroyWindow(doomed);
  EXPECT_TRUE(DeleteObject(destroyed));
}
