/*
 * Finds an installed chooser program, spawns it with its standard output on a pipe, and gathers
 * the path it prints. start sets pid_ and pipe_ together and poll resets them together, so
 * running(), which looks at pid_ alone, vouches for the pipe too. After a successful start the
 * caller repeats poll until it returns true; that call reaps the child and lets start be used
 * again.
 */
#include "tools/workshop/file_chooser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace workshop {
namespace {

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  std::size_t start = 0;
  // The bound includes size() so that an empty last entry, which means the current folder, is
  // tried: "/bin:" gives "/bin", then at start 5 "", then ends at 6.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool kdeSession() {
  const char* full = std::getenv("KDE_FULL_SESSION");
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return (full && *full) || (desktop && std::strstr(desktop, "KDE"));
}

// An empty name leaves a trailing slash ("/tmp" gives "/tmp/"), and an absolute name replaces the
// folder.
std::string inFolder(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder.empty() ? "." : folder) / name).string();
}

}  // namespace

std::vector<std::string> chooserCommand(const ChooserRequest& r) {
  const bool zenity = onPath("zenity"), kdialog = onPath("kdialog");
  if (kdialog && (kdeSession() || !zenity)) {
    if (r.writes) return {"kdialog", "--title", r.title, "--getsavefilename", inFolder(r.folder, r.name)};
    return {"kdialog", "--title", r.title, "--getopenfilename", inFolder(r.folder, "")};
  }
  if (!zenity) return {};
  // zenity opens the folder of --filename, and with a name after the last slash suggests it.
  std::vector<std::string> command = {"zenity", "--file-selection", "--title=" + r.title,
                                      "--filename=" + inFolder(r.folder, r.writes ? r.name : "")};
  if (r.writes) {
    command.push_back("--save");
    command.push_back("--confirm-overwrite");
  }
  return command;
}

FileChooser::~FileChooser() {
  if (pipe_ >= 0) close(pipe_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Reaps the child so that no zombie stays behind; this blocks until it has exited.
    waitpid(pid_, nullptr, 0);
  }
}

bool FileChooser::start(const ChooserRequest& request, std::string& error) {
  if (running()) {
    error = "a file chooser is open already";
    return false;
  }
  const std::vector<std::string> command = chooserCommand(request);
  if (command.empty()) {
    error = "no file chooser (zenity or kdialog) is installed";
    return false;
  }
  int ends[2];
  // Close-on-exec keeps both ends out of the child, while the copy that dup2 puts on its standard
  // output stays open.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = std::string("cannot start the file chooser: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The toolkit's warnings are not the workshop's to show.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers borrow the strings of command, which must stay unchanged until the spawn returns.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The error comes back as the result, not in errno.
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, read would never report the end of output.
  close(ends[1]);
  if (failed != 0) {
    close(ends[0]);
    error = "cannot start " + command[0] + ": " + std::strerror(failed);
    return false;
  }
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  pipe_ = ends[0];
  output_.clear();
  return true;
}

bool FileChooser::poll(std::string& chosen) {
  if (!running()) return false;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipe_, buffer, sizeof buffer);
    if (got > 0) {
      // A path may arrive in pieces, so output_ keeps them from one poll to the next.
      output_.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;  // nothing more yet: the chooser is still open
    break;                      // end of its output: it is ending
  }
  int status = 0;
  // Output can end before the process does, so this waits for its exit status.
  if (waitpid(pid_, &status, 0) != pid_) status = -1;
  close(pipe_);
  pipe_ = -1;
  pid_ = -1;
  // The path is the first line of a chooser that ended with success; anything else cancels.
  const bool accepted = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Without a newline find gives npos and the whole output is taken.
  chosen = accepted ? output_.substr(0, output_.find('\n')) : std::string();
  return true;
}

}  // namespace workshop
