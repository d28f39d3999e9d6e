// Message boxes answered without being shown, for tests.
#pragma once

#include "platform/win32.h"

namespace platform::user {

// Gets the text, caption and style exactly as handed to MessageBoxA and returns the button
// chosen (or 0 for a box that failed).
using MessageBoxAnswer = int (*)(LPCSTR text, LPCSTR caption, UINT type);

// Null (always, but in tests) shows the real box; the test-support library sets it through
// platform/test_seams.h.
extern MessageBoxAnswer gMessageBoxAnswer;

}  // namespace platform::user
