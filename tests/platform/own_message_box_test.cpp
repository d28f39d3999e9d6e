// Our own message box, opened headless on SDL's offscreen driver through the test seam and
// answered with real native events pushed when its window is shown. What it draws is read
// back from its window surface.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sdl/own_message_box.h"
#include "platform/sdl/test_events.h"
#include "platform/sdl/test_message_box.h"
#include "platform/user/message_box_style.h"
#include "platform/win32.h"
#include "tests/platform/user_test_support.h"
#include "tests/support/font_config_folder.h"

namespace {

namespace sdl = platform::sdl;
namespace own_box = platform::sdl::own_box;
using sdl::test::ShownWindow;

constexpr const char* kQuestion = "Settare lo schermo intero?  ";

std::uint32_t pixelOf(std::uint32_t window, int x, int y) {
  std::uint32_t rgb = 0xFFFFFFFF;
  EXPECT_TRUE(sdl::test::windowSurfacePixel(window, x, y, &rgb)) << x << ',' << y;
  return rgb;
}

void click(std::uint32_t window, const sdl::BoxRect& r) {
  const int x = r.x + r.width / 2, y = r.y + r.height / 2;
  sdl::test::pushButton(window, sdl::ButtonLeft, true, x, y);
  sdl::test::pushButton(window, sdl::ButtonLeft, false, x, y);
}

void pressKey(std::uint32_t window, const char* key) {
  ASSERT_TRUE(sdl::test::pushKey(window, key, true)) << key;
  ASSERT_TRUE(sdl::test::pushKey(window, key, false)) << key;
}

// Starting points of the runs of button-frame pixels along row y, left to right.
std::vector<int> frameRuns(const ShownWindow& w, int y) {
  std::vector<int> starts;
  bool inFrame = false;
  for (int x = 0; x < w.width; ++x) {
    const bool frame = pixelOf(w.id, x, y) == own_box::kButtonFrame;
    if (frame && !inFrame) starts.push_back(x);
    inFrame = frame;
  }
  return starts;
}

struct StyleCase {
  UINT type;
  const char* caption;      // Windows-1252
  const char* captionUtf8;  // the window title
  std::vector<int> ids;     // left to right
};

TEST(OwnMessageBox, ShowsTheCaptionAsTitleCentredWithTheStylesButtonsAndTheDefaultMarked) {
  const StyleCase cases[] = {
      {MB_OK | MB_ICONERROR, "Error", "Error", {IDOK}},
      {MB_OKCANCEL, "Attenzione \xE8", "Attenzione \xC3\xA8", {IDOK, IDCANCEL}},
      {MB_YESNO | MB_ICONQUESTION, "Video!", "Video!", {IDYES, IDNO}},
  };
  int screenWidth = 0, screenHeight = 0;
  ASSERT_TRUE(sdl::screenSize(&screenWidth, &screenHeight));
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.captionUtf8);
    const auto style = platform::user::messageBoxStyle(c.type);
    const sdl::BoxLayout layout = own_box::layoutFor(kQuestion, style.buttons);
    ASSERT_EQ(layout.buttons.size(), c.ids.size());
    ShownWindow shown;
    std::vector<int> runs;
    std::vector<std::uint32_t> rings;
    std::uint32_t corner = 0;
    sdl::test::whenNextWindowShown([&](const ShownWindow& w) {
      shown = w;
      corner = pixelOf(w.id, 1, 1);
      runs = frameRuns(w, layout.buttons.front().y);
      for (const auto& r : layout.buttons) rings.push_back(pixelOf(w.id, r.x + 1, r.y + r.height / 2));
      click(w.id, layout.buttons.back());
    });
    EXPECT_EQ(sdl::test::openOwnMessageBox(kQuestion, c.caption, c.type), c.ids.back());
    EXPECT_EQ(shown.titleUtf8, c.captionUtf8);
    EXPECT_EQ(shown.width, layout.width);
    EXPECT_EQ(shown.height, layout.height);
    EXPECT_EQ(shown.x, (screenWidth - layout.width) / 2);
    EXPECT_EQ(shown.y, (screenHeight - layout.height) / 2);
    EXPECT_EQ(corner, own_box::kBackground);
    // As many framed buttons as the style has, where the layout put them.
    std::vector<int> expectedRuns;
    for (const auto& r : layout.buttons) expectedRuns.push_back(r.x);
    EXPECT_EQ(runs, expectedRuns);
    // Only the first button, the default, has the ring inside its frame.
    ASSERT_EQ(rings.size(), c.ids.size());
    EXPECT_EQ(rings[0], own_box::kDefaultRing);
    for (std::size_t i = 1; i < rings.size(); ++i) EXPECT_EQ(rings[i], own_box::kButtonFace) << i;
  }
}

struct AnswerCase {
  UINT type;
  std::vector<const char*> keys;  // SDL key names pressed in turn; "close" closes the window
  int answer;
};

TEST(OwnMessageBox, KeysAndClosingGiveTheAnswersOfTheStyle) {
  const AnswerCase cases[] = {
      {MB_YESNO, {"Return"}, IDYES},
      {MB_YESNO, {"Space"}, IDYES},
      {MB_YESNO, {"Keypad Enter"}, IDYES},
      {MB_YESNO, {"Y"}, IDYES},
      {MB_YESNO, {"N"}, IDNO},
      // Escape and other keys do nothing in a Yes/No box; closing it gives 0.
      {MB_YESNO, {"Escape", "A", "N"}, IDNO},
      {MB_YESNO, {"Escape", "close"}, 0},
      {MB_OKCANCEL, {"Return"}, IDOK},
      {MB_OKCANCEL, {"N", "Escape"}, IDCANCEL},
      {MB_OKCANCEL, {"close"}, IDCANCEL},
      {MB_OK, {"Escape"}, IDOK},
      {MB_OK, {"close"}, IDOK},
  };
  for (const AnswerCase& c : cases) {
    std::string what = "style " + std::to_string(c.type) + ":";
    for (const char* key : c.keys) what += std::string(" ") + key;
    SCOPED_TRACE(what);
    sdl::test::whenNextWindowShown([&](const ShownWindow& w) {
      for (const char* key : c.keys) {
        if (std::string(key) == "close")
          ASSERT_TRUE(sdl::test::pushCloseRequest(w.id));
        else
          pressKey(w.id, key);
      }
    });
    EXPECT_EQ(sdl::test::openOwnMessageBox("Domanda?", "Prova", c.type), c.answer);
  }
}

// A click answers when the mouse button is let go over the button it went down on; a
// press on one button let go over another answers nothing (the key then answers).
TEST(OwnMessageBox, AClickAnswersOnlyWhenLetGoOverTheSameButton) {
  const auto style = platform::user::messageBoxStyle(MB_YESNO);
  const sdl::BoxLayout layout = own_box::layoutFor("Domanda?", style.buttons);
  ASSERT_EQ(layout.buttons.size(), 2u);
  struct Case {
    int down, up;     // button index where the mouse button goes down and up
    const char* key;  // pressed afterwards, or null
    int answer;
  };
  const Case cases[] = {{0, 0, nullptr, IDYES}, {1, 1, nullptr, IDNO}, {0, 1, "N", IDNO}, {1, 0, "N", IDNO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.down) + " to " + std::to_string(c.up));
    sdl::test::whenNextWindowShown([&](const ShownWindow& w) {
      const auto& down = layout.buttons[static_cast<std::size_t>(c.down)];
      const auto& up = layout.buttons[static_cast<std::size_t>(c.up)];
      sdl::test::pushButton(w.id, sdl::ButtonLeft, true, down.x + 5, down.y + 5);
      sdl::test::pushButton(w.id, sdl::ButtonLeft, false, up.x + 6, up.y + 6);
      if (c.key) pressKey(w.id, c.key);
    });
    EXPECT_EQ(sdl::test::openOwnMessageBox("Domanda?", "Prova", MB_YESNO), c.answer);
  }
}

TEST(OwnMessageBox, ALongMessageIsWrappedIntoTheBox) {
  std::string text = "Il file della texture non si legge: ";
  for (int i = 0; i < 30; ++i) text += "dati" + std::to_string(i) + " mancanti ";
  const auto style = platform::user::messageBoxStyle(MB_OK);
  const sdl::BoxLayout layout = own_box::layoutFor(text, style.buttons);
  ASSERT_GT(layout.lines.size(), 3u);
  int drawnInLastLine = 0, drawnBetween = 0;
  ShownWindow shown;
  sdl::test::whenNextWindowShown([&](const ShownWindow& w) {
    shown = w;
    const int lastTop = layout.textY + static_cast<int>(layout.lines.size() - 1) * layout.lineHeight;
    for (int y = lastTop; y < lastTop + layout.lineHeight; ++y)
      for (int x = 0; x < w.width; ++x) drawnInLastLine += pixelOf(w.id, x, y) != own_box::kBackground;
    // Nothing between the text and the buttons.
    for (int y = lastTop + layout.lineHeight + 2; y < layout.buttons[0].y; ++y)
      for (int x = 0; x < w.width; ++x) drawnBetween += pixelOf(w.id, x, y) != own_box::kBackground;
    pressKey(w.id, "Return");
  });
  EXPECT_EQ(sdl::test::openOwnMessageBox(text.c_str(), "Lungo", MB_OK), IDOK);
  EXPECT_EQ(shown.height, layout.height);
  EXPECT_LE(shown.width, 480 + 2 * layout.textX);
  EXPECT_GT(drawnInLastLine, 20);
  EXPECT_EQ(drawnBetween, 0);
}

// While the box waits, no message reaches the program's windows. Input and close requests
// meant for them are dropped, as a modal box disables them (a disabled window's close
// button does nothing); their other events (a move, the focus) come afterwards.
class OwnMessageBoxModal : public UserTest {};

TEST_F(OwnMessageBoxModal, NothingIsDispatchedAndInputAndCloseRequestsForOtherWindowsAreDropped) {
  HWND window = makeWindow();
  drainQueue();
  const std::uint32_t native = nativeOf(window);
  ASSERT_NE(native, 0u);
  std::size_t receivedBefore = 0;
  sdl::test::whenNextWindowShown([&](const ShownWindow& w) {
    receivedBefore = gReceived.size();
    sdl::test::pushKey(native, "A", true);
    sdl::test::pushButton(native, sdl::ButtonLeft, true, 10, 10);
    sdl::test::pushCloseRequest(native);
    sdl::test::pushMoved(native, 200, 150);
    pressKey(w.id, "Return");
  });
  EXPECT_EQ(sdl::test::openOwnMessageBox("Modale", "Prova", MB_OK), IDOK);
  EXPECT_EQ(gReceived.size(), receivedBefore);

  // Native events come in one batch per look at the queue, so look a few times.
  std::vector<UINT> queued;
  MSG m;
  for (int look = 0; look < 5; ++look) {
    while (PeekMessageA(&m, window, 0, 0, PM_REMOVE)) {
      if (m.message == WM_PAINT) {
        DispatchMessageA(&m);
        continue;
      }
      // The focus going to the box and back is no input: like the move, it comes afterwards
      // (SDL 2.30 and later report it on the offscreen driver).
      if (m.message == WM_KILLFOCUS || m.message == WM_SETFOCUS) continue;
      queued.push_back(m.message);
    }
  }
  EXPECT_EQ(queued, std::vector<UINT>{});
  // The move, kept while the box waited, took effect: the client area (3 pixels right of and
  // 19 below the window rectangle's corner) is where the desktop put the native window.
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 200 - 3);
  EXPECT_EQ(r.top, 150 - 19);
  // A close request after the box reaches the window as usual.
  ASSERT_TRUE(sdl::test::pushCloseRequest(native));
  std::vector<WPARAM> closes;
  for (int look = 0; look < 5; ++look) {
    while (PeekMessageA(&m, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) closes.push_back(m.wParam);
  }
  EXPECT_EQ(closes, std::vector<WPARAM>{SC_CLOSE});
}

// With no font at all the box would be blank: it does not open, says so in one line on
// standard error, and gives -1, which MessageBoxA answers as a box that could not be shown
// (after writing the caption and text there). Runs in a fresh process with a fontconfig
// configuration that knows no font, since fontconfig reads its configuration once.
void openBoxWithoutAnyFont() {
  bool windowShown = false;
  int answer = 0;
  {
    fixtures::FontConfigFolder noFonts;
    noFonts.use();
    sdl::test::whenNextWindowShown([&](const ShownWindow&) { windowShown = true; });
    answer = sdl::test::openOwnMessageBox("Settare lo schermo intero?", "Video!", MB_YESNO);
    sdl::test::whenNextWindowShown(nullptr);
  }
  std::fflush(stderr);
  std::exit(answer == -1 && !windowShown ? 0 : 1);
}

TEST(OwnMessageBox, WithoutAnyFontItSaysSoInOneLineAndDoesNotOpen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(openBoxWithoutAnyFont(), ::testing::ExitedWithCode(0),
              "^No font for the message box: fontconfig finds neither DejaVu Sans nor any sans-serif font\\.\n$");
}

// On the offscreen driver nobody could answer a box: MessageBoxA writes it to standard
// error and returns 0 at once, without opening any window.
TEST(OwnMessageBox, MessageBoxAOnTheOffscreenDriverOnlyWritesToStandardError) {
  ASSERT_TRUE(sdl::initVideo());
  ASSERT_TRUE(sdl::headlessVideo());
  bool windowShown = false;
  sdl::test::whenNextWindowShown([&](const ShownWindow&) { windowShown = true; });
  testing::internal::CaptureStderr();
  const int answer = MessageBoxA(0, "File \xE8 corrotto", "ERROR", MB_OK);
  const std::string err = testing::internal::GetCapturedStderr();
  sdl::test::whenNextWindowShown(nullptr);
  EXPECT_EQ(answer, 0);
  EXPECT_FALSE(windowShown);
  EXPECT_EQ(err, "ERROR: File \xC3\xA8 corrotto\n");
}

}  // namespace
