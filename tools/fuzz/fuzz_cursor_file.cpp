// Fuzzes the cursor and icon file reader on whole files: whatever the bytes, a picture comes out
// whole (its size within the format's limits, its hot spot on it, four bytes for every pixel)
// or not at all, and LoadCursorFromFileA refuses the files that the reader refuses.
#include <cstdlib>
#include <vector>

#include "platform/user/cursor_file.h"
#include "platform/win32.h"
#include "tools/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that any read past the end is caught.
  const std::vector<std::uint8_t> file(data, data + size);
  const auto image = platform::user::decodeCursorFile(file);
  if (!image) {
    // Only refused files go through the loader too: a cursor it makes lives for the whole run.
    const std::string& path = writeFuzzInput(data, size, ".cur");
    if (LoadCursorFromFileA(path.c_str()) != 0) std::abort();
    return 0;
  }
  if (image->width < 1 || image->width > 256 || image->height < 1 || image->height > 256) std::abort();
  if (image->hotX < 0 || image->hotX >= image->width || image->hotY < 0 || image->hotY >= image->height) std::abort();
  if (image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4) std::abort();
  return 0;
}
