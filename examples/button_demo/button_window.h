// The example's window: the GL window with its status bar of three parts and the two shaped
// image buttons, and one pass of its main loop. The example's entry point and the frame
// benchmark both run it.
#pragma once

#include <cstdint>
#include <filesystem>

namespace buttondemo {

constexpr int kRoundId = 101;
constexpr int kDiamondId = 102;

// Opens the window with the status bar and, when `writeFaces` is set, writes the buttons'
// faces into `faces` (a fresh folder); otherwise `faces` already holds them. Then makes the
// two buttons and sets up the GL view. A window that cannot be made ends the program as the
// framework does; faces that cannot be written are reported on standard error and leave the
// buttons without faces.
void openWindow(const std::filesystem::path& faces, bool writeFaces = true);

// One pass of the main loop: at most one message, the frame, the swap.
void framePass(std::uint64_t frame);

}  // namespace buttondemo
