// Video without a display: SDL is not allowed to fall back to its offscreen driver, so
// nothing can wait for a window that nobody sees, and the program is told why at its end.
// Run in a fresh process, since video starts once per process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32.h"

namespace {

// The demo's first two steps: its question, and then the message pump, which must not
// wait for events that can never come.
void noDisplayScenario() {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const int answer = MessageBoxA(0, "Settare lo schermo intero?  ", "Video!", MB_YESNO | MB_ICONQUESTION);
  MSG m;
  const BOOL got = GetMessageA(&m, 0, 0, 0);
  std::fprintf(stderr, "answer %d, GetMessageA %d\n", answer, got);
  std::exit(0);
}

TEST(VideoStart, WithoutADisplayTheQuestionGoesToStandardErrorAndALineSaysWhyAtTheEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(noDisplayScenario(), ::testing::ExitedWithCode(0),
              "^Video!: Settare lo schermo intero\\?  \n"
              "answer 0, GetMessageA -1\n"
              "No display found: neither DISPLAY nor WAYLAND_DISPLAY reached a server\\. "
              "tools/snapshot renders the demo to a PNG without one\\.\n$");
}

}  // namespace
