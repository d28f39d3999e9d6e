// What a message box style (MessageBoxA's type) asks for: the buttons, left to right,
// the answer Escape gives, and the icon.
#pragma once

#include <vector>

#include "platform/sdl/backend.h"
#include "platform/win32.h"

namespace platform::user {

struct MessageBoxStyle {
  std::vector<sdl::BoxButton> buttons;  // the first is the default button
  int escapeButtonId = 0;              // 0: Escape does nothing
  sdl::BoxIcon icon = sdl::BoxIcon::None;
};

MessageBoxStyle messageBoxStyle(UINT type);

}  // namespace platform::user
