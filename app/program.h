// The demo program's start-up and main-loop pass, shared by the entry point and the
// headless runner so that both run the very same calls in the same order.
#pragma once

namespace demo {

// The window's title, which is also what the end-to-end tests look for.
inline constexpr const char* kTitle =
    "Creazione di alberi mediante emulazione statica di frattale e frattale 3D variabile";

// The window's size and bits per pixel as CREATEOGLWINDOW is asked for them.
inline constexpr int kWidth = 800;
inline constexpr int kHeight = 600;
inline constexpr int kBits = 32;

// Everything after the full-screen question except the scene: cursor and icon choices, the
// window in the form FULLSCREEN asks for (a failure stops the program with a message and
// exit code 0), then setStartUpState.
void openGlWindow();

// The GL start-up state once the window's context is current: the 3D view, culling, light 0.
void setStartUpState();

// One pass of the main loop: clear, at most one window message, the frame, the swap.
// `beforeSwap` (if any) runs after the frame is drawn, while the back buffer still holds it.
void loopPass(void (*beforeSwap)() = nullptr);

}  // namespace demo
