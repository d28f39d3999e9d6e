/*
 * Gives window tests a recording window class and a fixture that begins and ends each test with
 * the queue drained and the record empty. The procedure records a message before handing it to
 * default handling, so messages sent from inside that handling stand after the one that caused
 * them. Windows from makeWindow go into made_, which TearDown destroys. The record is global, so a
 * test that counts messages clears it after its own setup.
 */
#include "tests/platform/user_test_support.h"

#include "platform/sdl/test_events.h"
#include "platform/test_seams.h"
#include "platform/user/window_tree.h"

std::vector<Received> gReceived;

namespace {
LRESULT recorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  gReceived.push_back({window, message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

const char* recorderClass() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = recorderProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = "RecorderWindow";
    registered = RegisterClassA(&wc) != 0;
  }
  return "RecorderWindow";
}

std::string freshClassName(const char* stem) {
  static int made = 0;
  return std::string(stem) + "#" + std::to_string(++made);
}

void drainQueue() {
  MSG m;
  // Removing a WM_PAINT does not validate its window, so the message would come back without the
  // BeginPaint and EndPaint below. The limit ends the loop even if messages keep coming.
  for (int i = 0; i < 10000 && PeekMessageA(&m, 0, 0, 0, PM_REMOVE); ++i) {
    if (m.message == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(m.hwnd, &ps);
      EndPaint(m.hwnd, &ps);
    }
  }
}

std::vector<Received> receivedOf(UINT message) {
  std::vector<Received> out;
  for (const Received& r : gReceived)
    if (r.message == message) out.push_back(r);
  return out;
}

void UserTest::SetUp() {
  recorderClass();
  drainQueue();
  gReceived.clear();
}

void UserTest::TearDown() {
  // The layer keeps the buttons held for the whole process: a move with none held lets go of
  // any the test left down, so that the next test's pointer messages carry only its own.
  if (!made_.empty() && platform::sdl::test::pushPointerMove(nativeOf(made_.front()), 0, 0, 0)) drainQueue();
  ReleaseCapture();
  platform::seams::clearPointerScreenPosition();
  platform::seams::setForegroundWindowOverride(0);
  // A test may already have destroyed some of these; DestroyWindow then just returns FALSE.
  for (HWND h : made_) DestroyWindow(h);
  drainQueue();
  gReceived.clear();
}

HWND UserTest::makeWindow(DWORD style, int width, int height) {
  HWND h = CreateWindowExA(0, recorderClass(), "test", style, CW_USEDEFAULT, CW_USEDEFAULT, width, height, 0, 0,
                           GetModuleHandleA(nullptr), nullptr);
  if (h) made_.push_back(h);
  return h;
}

std::uint32_t UserTest::nativeOf(HWND window) {
  platform::user::Window* w = platform::user::findWindow(window);
  return w ? w->native : 0;
}
