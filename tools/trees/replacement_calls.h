// The file replacement's file-system calls, each one passed by the test hooks of
// file_replacement_seam.h: refused with an errno before it is made, or told once it was made.
#pragma once

#include <cerrno>
#include <string>

#include "tools/trees/file_replacement_seam.h"

namespace trees::replacement_calls {

using replacement_seam::Call;

// The errno the refusal hook answers for this call, or 0.
int refusal(Call call, const std::string& path, const std::string& to);
// Tells the observer hook that the call was made.
void tell(Call call, const std::string& path, const std::string& to);

// Makes `call` through `f` (which returns -1 with errno on failure) unless it is refused.
template <class F>
auto made(Call call, const std::string& path, const std::string& to, F&& f) -> decltype(f()) {
  if (const int refused = refusal(call, path, to)) {
    errno = refused;
    return -1;
  }
  const auto result = f();
  const int saved = errno;
  tell(call, path, to);
  errno = saved;
  return result;
}

template <class F>
auto made(Call call, const std::string& path, F&& f) -> decltype(f()) {
  return made(call, path, std::string(), f);
}

}  // namespace trees::replacement_calls
