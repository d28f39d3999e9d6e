/*
 * Catches message boxes through a process-wide answer function, installed only while a recorder
 * lives.
 */
#include "tests/framework/texture/message_recorder.h"

#include "platform/test_seams.h"

MessageRecorder::MessageRecorder() {
  // The static list outlives each recorder.
  shown().clear();
  platform::seams::setMessageBoxAnswer([](LPCSTR text, LPCSTR caption, UINT type) {
    // Building a std::string from null is undefined.
    shown().push_back({text ? text : "", caption ? caption : "", type});
    return IDOK;
  });
}

MessageRecorder::~MessageRecorder() { platform::seams::setMessageBoxAnswer(nullptr); }
