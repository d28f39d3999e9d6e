// The one place where window messages become Dear ImGui input: pointer moves, buttons, the
// wheel, typed characters and keys. ImGui 1.87 replaced the input state a program writes
// (MousePos, MouseDown, KeysDown with a KeyMap) by input events (AddMousePosEvent, AddKeyEvent);
// Debian 12 ships 1.86 and Debian 13 1.90, so both forms live here and nowhere else.
#pragma once

#include <imgui.h>

#include "platform/win32.h"

namespace workshop {

// Prepares the context's input for the adapter (the key map of ImGui before 1.87).
void setUpPanelInput(ImGuiIO& io);

// Hands one window message to ImGui. True when the message was input that ImGui takes
// (a pointer message, the wheel, a character or a key it knows), false for anything else.
bool feedPanelMessage(ImGuiIO& io, UINT message, WPARAM wParam, LPARAM lParam);

// Whether ImGui holds a key as down, the key named in ImGui's terms.
bool panelKeyDown(ImGuiKey key);

}  // namespace workshop
