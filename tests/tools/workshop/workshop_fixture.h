// The fixture of the workshop's end-to-end tests: each test opens a workshop of its own, as a
// new run of the program would, and drives it through the window's real message queue, one
// message per pass at most.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>

#include "app/headless_run.h"
#include "framework/framework.h"
#include "platform/sdl/test_events.h"
#include "platform/test_seams.h"
#include "tools/trees/presets.h"
#include "tools/workshop/workshop.h"

namespace workshop_test {

using workshop::state;

class WorkshopRun : public ::testing::Test {
 protected:
  // Each test has a workshop of its own, as a new run of the program would: the window, ImGui,
  // the state and the framework's view all start anew, whatever the test before left.
  void SetUp() override {
    for (std::int32_t& k : SETKEY) k = 0;
    LEFTMOUSEDOWN = LEFTMOUSEDOWN2 = RIGHTMOUSEDOWN = RIGHTMOUSEDOWN2 = false;
    XROT = YROT = DEPTH = DEPTH2 = 0.0f;
    std::string error;
    ASSERT_TRUE(workshop::openWorkshop(WORKSHOP_DATA_DIR, trees::presets()[3].params, error)) << error;
    native_ = platform::seams::nativeWindowOf(HWINDOW);
    ASSERT_NE(native_, 0u);
    run(3);
  }
  void TearDown() override { workshop::closeWorkshop(); }

  // Real native key events, as the keyboard would give them: through SDL's queue into the
  // window's input queue, where the key state follows them.
  struct NativeKey {
    const char* name;
    bool down;
    unsigned modifiers = 0;
  };
  void pushKeys(std::initializer_list<NativeKey> keys) {
    for (const NativeKey& k : keys) ASSERT_TRUE(platform::sdl::test::pushKey(native_, k.name, k.down, k.modifiers)) << k.name;
  }
  std::uint32_t native_ = 0;

  // Runs passes, waiting between them as the program does, until the open chooser has ended
  // and its answer has been acted on.
  void untilChooserEnds() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (state().chooser) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the file chooser never ended";
      ASSERT_TRUE(workshop::workshopPass());
      workshop::waitForNextPass();
    }
    run(4);
  }

  // Runs `passes` passes, posting what the script holds for each. Between passes it waits as
  // the program does while something runs or animates, but never without limit: what this
  // test posts comes from this thread. While the welding runs it waits for the welding's own
  // message, with a ceiling only against a lost wake-up.
  void run(const demo::InputScript& script, int passes) {
    for (int p = 0; p < passes; ++p) {
      script.postDue(p);
      ASSERT_TRUE(workshop::workshopPass()) << "the workshop ended on pass " << p;
      if (workshop::idleWait() != INFINITE) {
        workshop::waitForNextPass();
      } else if (state().pendingCounts.valid()) {
        ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60'000, QS_ALLINPUT), WAIT_OBJECT_0)
            << "the welding never woke the loop";
      }
    }
  }
  void run(int passes) { run(demo::InputScript(), passes); }
  // Passes until the last rebuild's counts have reached the panel.
  void runUntilCounted() {
    for (int p = 0; p < 100 && state().pendingCounts.valid(); ++p) run(1);
    ASSERT_FALSE(state().pendingCounts.valid()) << "the counts never reached the panel";
  }

  // Where the panel last drew the named widget.
  workshop::Rect item(const std::string& name) {
    const auto it = state().items.find(name);
    EXPECT_NE(it, state().items.end()) << name;
    return it == state().items.end() ? workshop::Rect{} : it->second;
  }

  // A click: press, one move on the spot, release.
  void click(const std::string& name) {
    const workshop::Rect r = item(name);
    demo::InputScript script;
    script.drag(demo::Button::Left, {r.centreX(), r.centreY()}, {r.centreX(), r.centreY()}, 0, 2);
    run(script, 6);
  }

  void pressKeys(std::initializer_list<int> keys) {
    demo::InputScript script;
    int pass = 0;
    for (int vk : keys) {
      script.holdKey(vk, pass, pass + 1);
      pass += 2;
    }
    run(script, pass + 3);
  }
};

}  // namespace workshop_test
