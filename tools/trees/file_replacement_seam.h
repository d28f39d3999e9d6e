// Lets tests stop or fail durable file replacement at each of its file-system calls: a test
// that ends the process after the k-th call sees what a crash at that moment leaves, and one
// that refuses a call sees how the replacement recovers. Only tests include this header;
// without hooks the replacement makes its calls unobserved.
#pragma once

#include <string>

namespace trees::replacement_seam {

// The file-system calls the replacement makes.
enum class Call {
  Inspect,      // lstat of a target
  Create,       // a new temporary or kept copy (open with O_EXCL)
  Open,         // an earlier file opened to be copied
  SetMode,      // fchmod of a new file
  Write,        // one write of file content
  Read,         // one read of an earlier file being copied
  Flush,        // fsync of a file
  Close,        // close of a file
  Link,         // a hard link keeping an earlier file
  Rename,       // a file renamed over another name
  Remove,       // unlink
  OpenFolder,   // open of a folder
  ReadFolder,   // reading a folder's names
  FlushFolder,  // fsync of a folder
  CloseFolder,  // close of a folder
};
const char* nameOf(Call call);

// Asked before each call with the path it acts on (and for Link and Rename the new name in
// `to`): an errno makes the call fail with that errno without being made; 0 lets it run.
using Refusal = int (*)(Call call, const std::string& path, const std::string& to);
// Told after each call that was made, whether it succeeded or not.
using Observer = void (*)(Call call, const std::string& path, const std::string& to);

// Either may be null (none, the default).
void setHooks(Refusal refusal, Observer observer);

}  // namespace trees::replacement_seam
