// Our own message box (showOwnMessageBox in backend.h): its colours and its layout with
// the real font, for the box itself and for the tests that look at it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sdl/message_box_layout.h"

namespace platform::sdl::own_box {

// Colours as 0xRRGGBB. The button frames have a colour of their own that no blend of the
// text with what is under it can give, so that a look at the pixels finds the buttons.
constexpr std::uint32_t kBackground = 0x383635;
constexpr std::uint32_t kText = 0xD1CFCD;
constexpr std::uint32_t kButtonFace = 0x696663;
constexpr std::uint32_t kButtonPressed = 0x504E4C;
constexpr std::uint32_t kButtonFrame = 0x8C8781;
constexpr std::uint32_t kDefaultRing = 0xCDCA35;  // inside the frame of the first button

constexpr int kTextPixels = 14;

// Where everything goes for this text and these buttons, wrapped to fit the screen.
// Zero width when the font cannot be opened.
BoxLayout layoutFor(const std::string& textUtf8, const std::vector<BoxButton>& buttons);

}  // namespace platform::sdl::own_box
