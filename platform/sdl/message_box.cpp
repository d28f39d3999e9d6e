// Modal message boxes on SDL2.
#include <SDL.h>
#include <pthread.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <atomic>
#include <csignal>

#include "platform/sdl/backend.h"

namespace platform::sdl {
namespace {

// SDL shows its X11 message box from a process it forks for the purpose. Were the program
// stopped while a box is up (killed, say), that process would outlive it, the box still on the
// screen and its answer going nowhere. A process forked while a box is being shown therefore
// asks to be killed when the program ends, and ends at once if it already has.
std::atomic<pid_t> gShowingBox{0};  // the program's pid while a box is shown

void forkedWhileShowingBox() {
#ifdef __linux__
  const pid_t program = gShowingBox.load();
  if (program == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != program) _exit(1);
#endif
}

int showSdlMessageBox(const SDL_MessageBoxData& box, int& chosen) {
  static const int watched = pthread_atfork(nullptr, nullptr, forkedWhileShowingBox);
  (void)watched;  // without the handler the box still shows; only the clean-up is lost
  gShowingBox.store(getpid());
  const int result = SDL_ShowMessageBox(&box, &chosen);
  gShowingBox.store(0);
  return result;
}

}  // namespace

int showMessageBox(const std::string& caption, const std::string& text, BoxIcon icon,
                   const std::vector<BoxButton>& buttons, int escapeButtonId) {
  std::vector<SDL_MessageBoxButtonData> data;
  data.reserve(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (buttons[i].id == escapeButtonId) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back(SDL_MessageBoxButtonData{flags, buttons[i].id, buttons[i].labelUtf8.c_str()});
  }
  Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  switch (icon) {
    case BoxIcon::Information: flags |= SDL_MESSAGEBOX_INFORMATION; break;
    case BoxIcon::Warning: flags |= SDL_MESSAGEBOX_WARNING; break;
    case BoxIcon::Error: flags |= SDL_MESSAGEBOX_ERROR; break;
    case BoxIcon::None: break;
  }
  SDL_MessageBoxData box{flags, nullptr, caption.c_str(), text.c_str(), static_cast<int>(data.size()),
                         data.data(), nullptr};
  int chosen = -1;
  if (showSdlMessageBox(box, chosen) != 0) return -1;
  // Closing the box without a button counts as its Escape button, or as no answer.
  if (chosen < 0) return escapeButtonId > 0 ? escapeButtonId : 0;
  return chosen;
}

}  // namespace platform::sdl
