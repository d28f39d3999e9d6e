// The image button example: the GL window with a status bar of three parts and two shaped
// image buttons over a turning cube. The round button changes the background colour, the
// diamond button the cube's colour; each click is counted in the status bar's second part
// and reported on standard output as "command <id>".
//
// The buttons' faces are made at start-up by the face generator into a fresh folder under
// the system's temporary folder, which is removed at exit. `button_demo --faces DIR` reads
// them from DIR instead (round{N,H,P}.BMP and diamond{N,H,P}.BMP), as the installed command
// does with the faces installed beside the demo's data.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "examples/button_demo/button_window.h"
#include "framework/framework.h"

namespace {

// A termination request ends the loop like Escape does, so that the faces are removed.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path givenFaces;
  if (argc == 3 && std::string(argv[1]) == "--faces") {
    givenFaces = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: button_demo [--faces DIR]\n");
    return 2;
  }
  std::signal(SIGTERM, requestStop);
  std::signal(SIGINT, requestStop);

  std::error_code ec;
  const bool madeFaces = givenFaces.empty();
  const std::filesystem::path faces =
      madeFaces ? std::filesystem::temp_directory_path(ec) / ("button_demo." + std::to_string(::getpid()))
                : givenFaces;
  buttondemo::openWindow(faces, madeFaces);
  for (std::uint64_t frame = 0; ACTIVE && !stopRequested; ++frame) {
    buttondemo::framePass(frame);
    // No vertical sync under a virtual X server: keep to about 60 frames a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  DELETEOGLWINDOW();
  if (madeFaces) std::filesystem::remove_all(faces, ec);
  return 0;
}
