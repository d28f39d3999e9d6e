// Seams where tests put in what no headless display can give: a dialog's answer, the
// pointer's place on the screen. Everything else goes through the real backend.
// They are defined in platform/test_seams.cpp, which builds into the test-support library
// (platform_test_support), never into the installed platform library.
#pragma once

#include <cstdint>

#include "platform/user/message_box_answer.h"
#include "platform/win32.h"

namespace platform::seams {

// Answers message boxes instead of showing them: gets the text, caption and style exactly
// as handed to MessageBoxA and returns the button chosen (or 0 for a box that failed).
// Null puts the real box back.
using MessageBoxAnswer = platform::user::MessageBoxAnswer;
void setMessageBoxAnswer(MessageBoxAnswer answer);

// Overrides the pointer's screen position reported by GetCursorPos and set by SetCursorPos,
// until clearPointerScreenPosition() puts the real pointer back.
void setPointerScreenPosition(int x, int y);
void clearPointerScreenPosition();
// Overrides the window GetForegroundWindow reports; 0 puts the real answer back.
void setForegroundWindowOverride(HWND window);

// The native window behind a top-level window (0 for none), for tests that put real native
// events on its way with platform/sdl/test_events.h.
std::uint32_t nativeWindowOf(HWND window);

// Makes GlobalAlloc and GlobalReAlloc fail for blocks larger than `bytes`, as they would
// when memory runs out; 0 puts the normal limit back.
void setGlobalMemoryLimit(std::size_t bytes);

// Makes the BMP loader refuse bitmaps whose pixel block would be larger than `bytes`, below its
// own limit of 1 GiB; 0 puts that limit back. A run-length file of a few bytes may announce the
// largest bitmap, so the fuzz target keeps each run small this way.
void setBmpPixelLimit(std::uint64_t bytes);

}  // namespace platform::seams
