/*
 * Two process-wide hooks are held here: one can refuse a file-system call by answering an errno,
 * the other hears of calls. Both start null, and then refusal() answers 0 and tell() does nothing,
 * so calls go ahead as usual.
 */
#include "tools/trees/replacement_calls.h"

namespace trees {
namespace {
replacement_seam::Refusal refusalHook = nullptr;
replacement_seam::Observer observerHook = nullptr;
}  // namespace

namespace replacement_seam {

const char* nameOf(Call call) {
  switch (call) {
    case Call::Inspect: return "inspect";
    case Call::Create: return "create";
    case Call::Open: return "open";
    case Call::SetMode: return "set mode";
    case Call::Write: return "write";
    case Call::Read: return "read";
    case Call::Flush: return "flush";
    case Call::Close: return "close";
    case Call::Link: return "link";
    case Call::Rename: return "rename";
    case Call::Remove: return "remove";
    case Call::OpenFolder: return "open folder";
    case Call::ReadFolder: return "read folder";
    case Call::FlushFolder: return "flush folder";
    case Call::CloseFolder: return "close folder";
  }
  // Reached only by a value that is none of the enumerators listed above.
  return "?";
}

// Replaces both hooks together; null for either one switches it off.
void setHooks(Refusal refusal, Observer observer) {
  refusalHook = refusal;
  observerHook = observer;
}

}  // namespace replacement_seam

namespace replacement_calls {

int refusal(Call call, const std::string& path, const std::string& to) {
  return refusalHook ? refusalHook(call, path, to) : 0;
}

void tell(Call call, const std::string& path, const std::string& to) {
  if (observerHook) observerHook(call, path, to);
}

}  // namespace replacement_calls
}  // namespace trees
