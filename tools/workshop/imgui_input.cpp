#include "tools/workshop/imgui_input.h"

#include <cstdint>

namespace workshop {
namespace {

// Windows virtual-key codes of the keys the panel's widgets use, with their ImGui names.
struct KeyName {
  int virtualKey;
  ImGuiKey key;
};

constexpr KeyName kKeys[] = {
    {VK_TAB, ImGuiKey_Tab},       {VK_LEFT, ImGuiKey_LeftArrow}, {VK_RIGHT, ImGuiKey_RightArrow},
    {VK_UP, ImGuiKey_UpArrow},    {VK_DOWN, ImGuiKey_DownArrow}, {VK_PRIOR, ImGuiKey_PageUp},
    {VK_NEXT, ImGuiKey_PageDown}, {VK_HOME, ImGuiKey_Home},      {VK_END, ImGuiKey_End},
    {VK_INSERT, ImGuiKey_Insert}, {VK_DELETE, ImGuiKey_Delete},  {VK_BACK, ImGuiKey_Backspace},
    {VK_SPACE, ImGuiKey_Space},   {VK_RETURN, ImGuiKey_Enter},   {VK_ESCAPE, ImGuiKey_Escape},
    {'A', ImGuiKey_A},            {'C', ImGuiKey_C},             {'V', ImGuiKey_V},
    {'X', ImGuiKey_X},            {'Y', ImGuiKey_Y},             {'Z', ImGuiKey_Z},
};

// Client coordinates travel as two signed 16-bit halves of LPARAM.
float lowHalf(LPARAM lParam) {
  return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF)));
}
float highHalf(LPARAM lParam) {
  return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF)));
}

// Typed text arrives in Windows-1252; its bytes 0xA0..0xFF are the same code points in
// Unicode, and the printable ASCII range is itself.
unsigned codePointOf(WPARAM character) {
  const unsigned c = static_cast<unsigned>(character & 0xFF);
  return (c >= 0x20 && c < 0x7F) || c >= 0xA0 ? c : 0;
}

#if IMGUI_VERSION_NUM >= 18700
// ImGui 1.87 and later: input events.
void pointerAt(ImGuiIO& io, LPARAM lParam) { io.AddMousePosEvent(lowHalf(lParam), highHalf(lParam)); }
void button(ImGuiIO& io, int index, bool down) { io.AddMouseButtonEvent(index, down); }
void wheel(ImGuiIO& io, float steps) { io.AddMouseWheelEvent(0.0f, steps); }
void modifier(ImGuiIO& io, int virtualKey, bool down) {
#if IMGUI_VERSION_NUM >= 18900
  const ImGuiKey key = virtualKey == VK_CONTROL ? ImGuiMod_Ctrl : virtualKey == VK_SHIFT ? ImGuiMod_Shift : ImGuiMod_Alt;
#else
  const ImGuiKey key = virtualKey == VK_CONTROL ? ImGuiKey_ModCtrl : virtualKey == VK_SHIFT ? ImGuiKey_ModShift : ImGuiKey_ModAlt;
#endif
  io.AddKeyEvent(key, down);
}
void key(ImGuiIO& io, const KeyName& k, bool down) { io.AddKeyEvent(k.key, down); }
#else
// ImGui 1.86: the program writes the input state, and keys are looked up through KeyMap,
// which setUpPanelInput fills with the virtual-key codes.
void pointerAt(ImGuiIO& io, LPARAM lParam) { io.MousePos = ImVec2(lowHalf(lParam), highHalf(lParam)); }
void button(ImGuiIO& io, int index, bool down) { io.MouseDown[index] = down; }
void wheel(ImGuiIO& io, float steps) { io.MouseWheel += steps; }
void modifier(ImGuiIO& io, int virtualKey, bool down) {
  if (virtualKey == VK_CONTROL) io.KeyCtrl = down;
  else if (virtualKey == VK_SHIFT) io.KeyShift = down;
  else io.KeyAlt = down;
}
void key(ImGuiIO& io, const KeyName& k, bool down) { io.KeysDown[k.virtualKey] = down; }
#endif

bool keyMessage(ImGuiIO& io, WPARAM wParam, bool down) {
  const int vk = static_cast<int>(wParam);
  if (vk == VK_CONTROL || vk == VK_SHIFT || vk == VK_MENU) {
    modifier(io, vk, down);
    return true;
  }
  for (const KeyName& k : kKeys) {
    if (k.virtualKey == vk) {
      key(io, k, down);
      return true;
    }
  }
  return false;
}

}  // namespace

void setUpPanelInput(ImGuiIO& io) {
#if IMGUI_VERSION_NUM < 18700
  for (const KeyName& k : kKeys) io.KeyMap[k.key] = k.virtualKey;
#else
  (void)io;
#endif
}

bool feedPanelMessage(ImGuiIO& io, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: pointerAt(io, lParam); return true;
    case WM_LBUTTONDOWN: pointerAt(io, lParam); button(io, 0, true); return true;
    case WM_LBUTTONUP: pointerAt(io, lParam); button(io, 0, false); return true;
    case WM_RBUTTONDOWN: pointerAt(io, lParam); button(io, 1, true); return true;
    case WM_RBUTTONUP: pointerAt(io, lParam); button(io, 1, false); return true;
    case WM_MBUTTONDOWN: pointerAt(io, lParam); button(io, 2, true); return true;
    case WM_MBUTTONUP: pointerAt(io, lParam); button(io, 2, false); return true;
    case WM_MOUSEWHEEL:
      // The distance is the high word of WPARAM, 120 to a step of the wheel.
      wheel(io, static_cast<float>(static_cast<std::int16_t>(HIWORD(wParam))) / 120.0f);
      return true;
    case WM_CHAR: {
      const unsigned c = codePointOf(wParam);
      if (c == 0) return false;
      io.AddInputCharacter(c);
      return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return keyMessage(io, wParam, true);
    case WM_KEYUP:
    case WM_SYSKEYUP: return keyMessage(io, wParam, false);
    default: return false;
  }
}

bool panelKeyDown(ImGuiKey key) {
#if IMGUI_VERSION_NUM >= 18700
  return ImGui::IsKeyDown(key);
#else
  return ImGui::IsKeyDown(ImGui::GetIO().KeyMap[key]);
#endif
}

}  // namespace workshop
