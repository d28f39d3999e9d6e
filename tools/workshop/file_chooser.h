// The desktop's own file chooser (zenity, or kdialog on KDE), run as a child process whose
// answer is read through a pipe without blocking, so the workshop goes on drawing while the
// chooser is open.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace workshop {

struct ChooserRequest {
  std::string title;
  std::string folder;  // where the chooser opens
  std::string name;    // the file name it suggests (writing only)
  bool writes = false;  // a file to write: the chooser asks before replacing one
};

// The command line that shows the chooser for `request`, or none when neither zenity nor
// kdialog is on PATH. kdialog is used on a KDE session (KDE_FULL_SESSION set, or KDE in
// XDG_CURRENT_DESKTOP) and when it is the only one there.
std::vector<std::string> chooserCommand(const ChooserRequest& request);

class FileChooser {
 public:
  FileChooser() = default;
  FileChooser(const FileChooser&) = delete;
  FileChooser& operator=(const FileChooser&) = delete;
  // A chooser still open is closed: the user has left.
  ~FileChooser();

  // Starts the chooser; false with a reason when there is none or it cannot be started.
  bool start(const ChooserRequest& request, std::string& error);
  bool running() const { return pid_ > 0; }
  // Takes what the chooser wrote so far. True once it has ended, with the path chosen, or
  // an empty path when the user cancelled.
  bool poll(std::string& chosen);

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;  // the read end of the chooser's standard output
  std::string output_;
};

}  // namespace workshop
