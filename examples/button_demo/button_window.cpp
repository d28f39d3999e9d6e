#include "examples/button_demo/button_window.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "examples/button_demo/button_scene.h"
#include "framework/framework.h"
#include "tools/button_faces/button_faces.h"

namespace buttondemo {
namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

void noMenuBar() {}

void showClicks() {
  char text[64];
  std::snprintf(text, sizeof text, "Clic: %d", clickCount);
  SendMessageA(HSTATUS, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(text));
}

LRESULT CALLBACK onCommand(HWND, UINT, WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(LOWORD(wParam));
  if (id == kRoundId) ++backgroundIndex;
  if (id == kDiamondId) ++cubeIndex;
  ++clickCount;
  std::printf("command %d\n", id);
  std::fflush(stdout);
  showClicks();
  return 0;
}

// Writes the faces of both buttons into a fresh folder; false when that fails.
bool writeAllFaces(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return !ec && buttonfaces::writeFaces((folder / "round").string(), buttonfaces::Shape::Round, 64) &&
         buttonfaces::writeFaces((folder / "diamond").string(), buttonfaces::Shape::Diamond, 80);
}

// A child window's control identifier travels in CreateWindowExA's menu parameter. The menu
// handle is a pointer on Windows and a number elsewhere; a C-style cast is the conversion
// both accept, as Windows programs have always written it.
HMENU controlId(int id) { return (HMENU)(std::intptr_t)id; }

HWND createButton(const std::string& facePrefix, int id, int x, int y) {
  BMPTYPE = facePrefix;
  // The button takes its size from its normal face; 1 x 1 is only the size until then.
  return CreateWindowExA(0, SZHOVERCLASS, "", WS_CHILD | WS_VISIBLE, x, y, 1, 1, HWINDOW,
                         controlId(id), GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

void openWindow(const std::filesystem::path& faces, bool writeFaces) {
  OGLWINDOWSETTING(ARROW, nullptr, GENERIC, nullptr);
  SHOWSTATUSBAR = true;
  STATUSITEM[0] = 200;
  STATUSITEM[1] = 400;
  STATUSITEM[2] = -1;
  MAXSTATUSITEM = 3;
  SHOWMENUBAR = true;
  CREATEMENUBAR = noMenuBar;
  GETINPUTCOMMAND = onCommand;
  CREATEOGLWINDOW("Pulsanti immagine", kWindowWidth, kWindowHeight, 32, false);

  // The faces are made once the window stands (a failed window set-up ends the program).
  if (writeFaces && !writeAllFaces(faces)) {
    std::fprintf(stderr, "button_demo: cannot write the button faces into %s\n", faces.string().c_str());
  }
  createButton((faces / "round").string(), kRoundId, 40, 40);
  createButton((faces / "diamond").string(), kDiamondId, 140, 32);
  showClicks();
  SendMessageA(HSTATUS, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("Esc: esci"));

  RECT client{};
  GetClientRect(HWINDOW, &client);
  setUpView(client.right - client.left, client.bottom - client.top);
}

void framePass(std::uint64_t frame) {
  SETGLMSG();
  drawFrame(frame);
  SwapBuffers(DCWINDOW);
}

}  // namespace buttondemo
