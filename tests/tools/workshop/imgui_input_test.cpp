// The adapter from window messages to ImGui, as a table: each message on a fresh ImGui
// context, then one ImGui frame, then what ImGui made of it.
#include <gtest/gtest.h>

#include <functional>

#include "tools/workshop/imgui_input.h"

namespace {

// x goes in the low word and y in the high one. The cast to 16 bits keeps a negative x from
// spilling into y: client(-5, 7) is 0x0007FFFB.
LPARAM client(int x, int y) {
  return static_cast<LPARAM>(static_cast<std::uint16_t>(x) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
// The distance is the signed high word, and the low word, which holds the key flags, stays zero:
// -240 becomes 0xFF100000.
WPARAM wheel(int distance) { return static_cast<WPARAM>(static_cast<std::uint16_t>(distance)) << 16; }

// Holds only between NewFrame and EndFrame, because ImGui empties the character queue at the end
// of a frame. The size check also catches a character queued twice.
bool typed(unsigned c) {
  const ImGuiIO& io = ImGui::GetIO();
  return io.InputQueueCharacters.Size == 1 && io.InputQueueCharacters[0] == c;
}

constexpr WPARAM kF5 = 0x74;

// ImGui's input as a fresh context has it: no pointer, no character, no modifier.
bool nothingChanged() {
  // A fresh context keeps the mouse at a position ImGui treats as invalid, so a valid one means
  // that a message moved it.
  const ImGuiIO& io = ImGui::GetIO();
  return !ImGui::IsMousePosValid() && io.InputQueueCharacters.Size == 0 && !io.KeyCtrl && !io.KeyShift &&
         !io.KeyAlt;
}

struct Row {
  const char* what;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool taken;
  std::function<bool()> seen;  // what ImGui shows after its frame
};

// Backspace appears twice on purpose: its WM_CHAR must be refused and leave no text, while its
// WM_KEYDOWN must be taken as a key.
const Row kRows[] = {
    {"move", WM_MOUSEMOVE, 0, client(10, 20), true,
     [] { return ImGui::GetIO().MousePos.x == 10 && ImGui::GetIO().MousePos.y == 20; }},
    {"move left of the window", WM_MOUSEMOVE, 0, client(-5, 7), true,
     [] { return ImGui::GetIO().MousePos.x == -5 && ImGui::GetIO().MousePos.y == 7; }},
    {"left press", WM_LBUTTONDOWN, MK_LBUTTON, client(3, 4), true,
     [] { return ImGui::GetIO().MouseDown[0] && ImGui::GetIO().MousePos.x == 3; }},
    {"right press", WM_RBUTTONDOWN, MK_RBUTTON, client(3, 4), true, [] { return ImGui::GetIO().MouseDown[1]; }},
    {"middle press", WM_MBUTTONDOWN, 0, client(3, 4), true, [] { return ImGui::GetIO().MouseDown[2]; }},
    {"wheel up", WM_MOUSEWHEEL, wheel(120), client(500, 500), true, [] { return ImGui::GetIO().MouseWheel == 1.0f; }},
    {"wheel down twice", WM_MOUSEWHEEL, wheel(-240), 0, true, [] { return ImGui::GetIO().MouseWheel == -2.0f; }},
    {"letter", WM_CHAR, 'a', 1, true, [] { return typed('a'); }},
    {"accented letter (Windows-1252)", WM_CHAR, 0xE9, 1, true, [] { return typed(0xE9); }},
    {"backspace character", WM_CHAR, 8, 1, false, [] { return ImGui::GetIO().InputQueueCharacters.Size == 0; }},
    {"control", WM_KEYDOWN, VK_CONTROL, 1, true, [] { return ImGui::GetIO().KeyCtrl; }},
    {"shift", WM_KEYDOWN, VK_SHIFT, 1, true, [] { return ImGui::GetIO().KeyShift; }},
    {"alt", WM_SYSKEYDOWN, VK_MENU, 1, true, [] { return ImGui::GetIO().KeyAlt; }},
    {"escape", WM_KEYDOWN, VK_ESCAPE, 1, true, [] { return workshop::panelKeyDown(ImGuiKey_Escape); }},
    {"enter", WM_KEYDOWN, VK_RETURN, 1, true, [] { return workshop::panelKeyDown(ImGuiKey_Enter); }},
    {"backspace", WM_KEYDOWN, VK_BACK, 1, true, [] { return workshop::panelKeyDown(ImGuiKey_Backspace); }},
    {"left arrow", WM_KEYDOWN, VK_LEFT, 1, true, [] { return workshop::panelKeyDown(ImGuiKey_LeftArrow); }},
    {"Z", WM_KEYDOWN, 'Z', 1, true, [] { return workshop::panelKeyDown(ImGuiKey_Z); }},
    {"F5, no key of the panel", WM_KEYDOWN, kF5, 1, false, nothingChanged},
    {"paint, no input", WM_PAINT, 0, 0, false, nothingChanged},
};

// A fresh ImGui context, ready for frames, with the adapter's set-up.
ImGuiIO& freshContext() {
  // CreateContext makes the new context current only when there is none, so the caller must
  // destroy its context before asking for another.
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // NewFrame needs a valid display size and a positive time step, which a window's loop would
  // otherwise supply.
  io.DisplaySize = ImVec2(800, 600);
  io.DeltaTime = 1.0f / 60.0f;
  // Without a file name ImGui neither loads nor saves window settings, so no run affects another.
  io.IniFilename = nullptr;
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  // Asking for the pixels builds the font atlas, which must exist before the first frame; the
  // pixels themselves are not used.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  workshop::setUpPanelInput(io);
  return io;
}

TEST(PanelInput, MessagesBecomeImGuiInput) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    ImGuiIO& io = freshContext();
    EXPECT_EQ(workshop::feedPanelMessage(io, row.message, row.wParam, row.lParam), row.taken);
    ImGui::NewFrame();
    // A failed expectation does not leave the loop, so the context is still destroyed and the next
    // row starts anew.
    EXPECT_TRUE(row.seen());
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
}

// A key's release lets go of it.
TEST(PanelInput, KeyUpReleasesTheKey) {
  ImGuiIO& io = freshContext();
  workshop::feedPanelMessage(io, WM_KEYDOWN, VK_CONTROL, 1);
  workshop::feedPanelMessage(io, WM_KEYDOWN, VK_ESCAPE, 1);
  ImGui::NewFrame();
  // Both keys must be seen held first; otherwise the check after the release would also pass if
  // the presses had never arrived.
  EXPECT_TRUE(io.KeyCtrl && workshop::panelKeyDown(ImGuiKey_Escape));
  ImGui::EndFrame();
  workshop::feedPanelMessage(io, WM_KEYUP, VK_CONTROL, 1);
  workshop::feedPanelMessage(io, WM_KEYUP, VK_ESCAPE, 1);
  ImGui::NewFrame();
  EXPECT_FALSE(io.KeyCtrl || workshop::panelKeyDown(ImGuiKey_Escape));
  ImGui::EndFrame();
  ImGui::DestroyContext();
}

}  // namespace
