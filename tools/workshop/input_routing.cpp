// Which of the window's messages go to the panel and which to the view. The framework's
// window procedure turns and moves the view with drags and ends the program on Escape; the
// panel must keep what it uses from it: a press over the panel, and everything it is sent
// until its release, stays with the panel, and so do the keys while a text field is edited.
#include <imgui.h>

#include "framework/framework.h"
#include "tools/workshop/imgui_input.h"
#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

// Messages handled in one pass at most; the rest wait for the next.
constexpr int kMessagesPerPass = 64;
// How much nearer one step of the wheel brings the view, in scene units.
constexpr float kWheelStep = 1.0f;

using Owner = PointerOwner;

float pointerX(LPARAM l) { return static_cast<float>(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(l)))); }
float pointerY(LPARAM l) { return static_cast<float>(static_cast<short>(HIWORD(static_cast<std::uintptr_t>(l)))); }

bool overPanel(const State& s, LPARAM l) {
  return ImGui::GetIO().WantCaptureMouse || s.panel.contains(pointerX(l), pointerY(l));
}

bool isPress(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }
bool isRelease(UINT m) { return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP; }
bool isKey(UINT m) {
  return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP || m == WM_CHAR ||
         m == WM_SYSCHAR;
}

// Returns true when the pass should stop taking messages: a press or release handed to the
// panel needs a frame of its own, as ImGui before 1.87 sees only the state at each frame.
bool routePointer(State& s, const MSG& m) {
  ImGuiIO& io = ImGui::GetIO();
  if (isPress(m.message) && s.pointerOwner == Owner::None)
    s.pointerOwner = overPanel(s, m.lParam) ? Owner::Panel : Owner::View;
  const Owner owner = s.pointerOwner;
  if (isRelease(m.message)) s.pointerOwner = Owner::None;
  if (owner == Owner::Panel) {
    feedPanelMessage(io, m.message, m.wParam, m.lParam);
    return m.message != WM_MOUSEMOVE;
  }
  if (owner == Owner::View) {
    DispatchMessageA(&m);
    return false;
  }
  // No press going on: the panel follows the pointer, the view sees the move too.
  feedPanelMessage(io, m.message, m.wParam, m.lParam);
  DispatchMessageA(&m);
  return m.message != WM_MOUSEMOVE;
}

void routeWheel(State& s, const MSG& m) {
  ImGuiIO& io = ImGui::GetIO();
  // The wheel's message carries the pointer on the screen; ImGui knows it in the client area
  // from the last move.
  if (io.WantCaptureMouse || s.panel.contains(io.MousePos.x, io.MousePos.y)) {
    feedPanelMessage(io, m.message, m.wParam, m.lParam);
    return;
  }
  const int steps = static_cast<short>(HIWORD(m.wParam)) / 120;
  DEPTH -= kWheelStep * static_cast<float>(steps);
  DEPTH2 = DEPTH;
}

void routeKey(State& s, const MSG& m) {
  ImGuiIO& io = ImGui::GetIO();
  const int vk = static_cast<int>(m.wParam);
  // A text field being edited takes every key, Escape included: it leaves the field.
  if (io.WantTextInput) {
    feedPanelMessage(io, m.message, m.wParam, m.lParam);
    return;
  }
  // The keyboard's state as this key arrives: a Ctrl let go while another program had the
  // focus is up here, though this window never saw it released.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (m.message == WM_KEYDOWN && control && !ImGui::IsAnyItemActive()) {
    if (vk == 'Z') {
      undoChange(s);
      return;
    }
    if (vk == 'Y') {
      redoChange(s);
      return;
    }
  }
  feedPanelMessage(io, m.message, m.wParam, m.lParam);
  // The framework keeps its key table and ends the run on Escape.
  if (m.message != WM_CHAR && m.message != WM_SYSCHAR) DispatchMessageA(&m);
}

// The focus went: keys let go elsewhere never reach this window, so the panel lets go of the
// modifiers now, as the key state did.
void releaseModifiers() {
  ImGuiIO& io = ImGui::GetIO();
  for (const int vk : {VK_CONTROL, VK_SHIFT, VK_MENU}) feedPanelMessage(io, WM_KEYUP, static_cast<WPARAM>(vk), 0);
}

}  // namespace

bool pumpMessages(State& s) {
  bool took = false;
  for (int i = 0; i < kMessagesPerPass; ++i) {
    MSG m{};
    if (!PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) return took;
    took = true;
    TranslateMessage(&m);
    if (m.message == WM_MOUSEMOVE || isPress(m.message) || isRelease(m.message)) {
      if (routePointer(s, m)) return took;
    } else if (m.message == WM_MOUSEWHEEL) {
      routeWheel(s, m);
    } else if (isKey(m.message)) {
      routeKey(s, m);
    } else {
      if (m.message == WM_KILLFOCUS) releaseModifiers();
      DispatchMessageA(&m);
    }
    if (!ACTIVE) return took;
  }
  return took;
}

}  // namespace workshop
