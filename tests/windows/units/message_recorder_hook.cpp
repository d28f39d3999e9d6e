// MessageRecorder on Windows: a computer-based-training hook on this thread sees the system's
// message box as it is activated, notes its caption, its text and the buttons it has, and
// presses OK for the test, so the box never waits for a user.
#include "tests/framework/texture/message_recorder.h"

#include <array>

namespace {

// The message box's text control; Windows gives it this identifier.
constexpr int kMessageBoxTextId = 0xFFFF;
HHOOK gHook = 0;

std::string windowText(HWND window) {
  std::array<char, 1024> text{};
  GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// The button set the box shows, as the MB_ value that asks for it. Icons are not told apart.
UINT buttonsOf(HWND box) {
  const bool yes = GetDlgItem(box, IDYES) != 0, cancel = GetDlgItem(box, IDCANCEL) != 0;
  if (yes) return cancel ? MB_YESNOCANCEL : MB_YESNO;
  return cancel ? MB_OKCANCEL : MB_OK;
}

bool isDialog(HWND window) {
  std::array<char, 16> name{};
  GetClassNameA(window, name.data(), static_cast<int>(name.size()));
  return std::string(name.data()) == "#32770";
}

}  // namespace

struct MessageRecorderHook {
  static LRESULT CALLBACK onEvent(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
      const HWND box = reinterpret_cast<HWND>(wParam);
      if (isDialog(box)) {
        note({windowText(GetDlgItem(box, kMessageBoxTextId)), windowText(box), buttonsOf(box)});
        PostMessageA(box, WM_COMMAND, IDOK, 0);
      }
    }
    return CallNextHookEx(gHook, code, wParam, lParam);
  }
  static void (*note)(ShownMessage);
};
void (*MessageRecorderHook::note)(ShownMessage) = nullptr;

MessageRecorder::MessageRecorder() {
  shown().clear();
  MessageRecorderHook::note = [](ShownMessage message) { shown().push_back(std::move(message)); };
  gHook = SetWindowsHookExA(WH_CBT, MessageRecorderHook::onEvent, nullptr, GetCurrentThreadId());
}

MessageRecorder::~MessageRecorder() {
  if (gHook != 0) UnhookWindowsHookEx(gHook);
  gHook = 0;
}
