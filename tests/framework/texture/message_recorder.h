// Records the message boxes a test provokes instead of showing them: each box is noted and
// answered with OK at once. On Linux the platform layer's message-box seam does this; on
// Windows a hook on this thread catches the system's own box as it opens.
#pragma once

#include <string>
#include <vector>

#include "framework/system_api.h"

struct ShownMessage {
  std::string text;
  std::string caption;
  UINT type;
};

class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<ShownMessage>& messages() const { return shown(); }

 private:
  static std::vector<ShownMessage>& shown() {
    static std::vector<ShownMessage> list;
    return list;
  }
};
