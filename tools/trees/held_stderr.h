// Holds back what is written to standard error (file descriptor 2) for a while: the framework
// and the window layer say why a start-up step failed in words of their own, which the
// exporter replaces with one line of its own.
#pragma once

#include <string>

namespace trees {

class HeldStderr {
 public:
  // From here on, standard error goes to a temporary file (or stays as it is when none can
  // be made).
  HeldStderr();
  // Puts standard error back, dropping what was held unless release() took it.
  ~HeldStderr();
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;

  // Puts standard error back and returns what was written to it meanwhile.
  std::string release();

 private:
  int saved_ = -1;
  int held_ = -1;
};

// What was held, as one line: its lines joined by "; ", without the final newline.
std::string oneLine(const std::string& text);

}  // namespace trees
