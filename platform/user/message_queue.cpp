// The message queue: posting, peeking, getting, sending and dispatching.
#include "platform/user/message_queue.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/sdl/backend.h"
#include "platform/user/window_tree.h"

namespace platform::user {
namespace {

struct Queued {
  MSG msg;
  unsigned modifiers;
  bool input;
};

// Posted messages (PostMessageA, the quit message, the characters TranslateMessage makes)
// are taken before input messages, as on the system: so a key's character comes right after
// the key, ahead of keys typed later.
std::deque<Queued>& posted() {
  static std::deque<Queued> q;
  return q;
}
std::deque<Queued>& input() {
  static std::deque<Queued> q;
  return q;
}

// Messages that other threads post (PostMessageA is the one call they may make) wait here,
// under a lock, until the queue's own thread takes them in as it looks at its queue. The queue
// belongs to the thread that started the program, where SDL's video lives too.
struct ForeignPosts {
  std::mutex lock;
  std::condition_variable arrived;  // for a wait without video, where SDL cannot be woken
  std::deque<MSG> messages;
};
ForeignPosts& foreignPosts() {
  static ForeignPosts f;
  return f;
}
const std::thread::id gQueueThread = std::this_thread::get_id();

unsigned gKeyModifiers = 0;
// Which keys are down, as of the last input message taken: index by virtual key.
std::array<bool, 256> gKeysDown{};

void holdModifiers(unsigned modifiers) {
  gKeyModifiers = modifiers;
  gKeysDown[VK_SHIFT] = (modifiers & sdl::ModShift) != 0;
  gKeysDown[VK_CONTROL] = (modifiers & sdl::ModControl) != 0;
  gKeysDown[VK_MENU] = (modifiers & sdl::ModAlt) != 0;
}

// The key state follows the input messages as they are taken, as the system's does: a key
// message sets its key and the modifiers it carries; the focus going releases every key, and
// the focus coming back holds the modifiers the keyboard held at that moment.
void takeInputState(const Queued& q) {
  switch (q.msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The key's own message has the last word on it (a modifier key's event may carry the
      // modifiers from just before it).
      holdModifiers(q.modifiers);
      if (q.msg.wParam < gKeysDown.size())
        gKeysDown[q.msg.wParam] = q.msg.message == WM_KEYDOWN || q.msg.message == WM_SYSKEYDOWN;
      break;
    case WM_KILLFOCUS:
    case WM_SETFOCUS:
      gKeysDown.fill(false);
      holdModifiers(q.modifiers);
      break;
    default: break;
  }
}

MSG stamp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{window, message, wParam, lParam, GetTickCount(), {0, 0}};
  GetCursorPos(&m.pt);
  return m;
}

bool isKeyMessage(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP; }

bool isDescendant(HWND ancestor, HWND window) {
  for (Window* w = findWindow(window); w && w->parent; w = findWindow(w->parent)) {
    if (w->parent == ancestor) return true;
  }
  return false;
}

bool matches(const MSG& m, HWND window, UINT filterMin, UINT filterMax) {
  if (window != 0 && m.hwnd != window && !isDescendant(window, m.hwnd)) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

// A window needing paint, for when nothing else is queued: parents before their children.
HWND windowToPaint(HWND filter) {
  HWND h = findWindowWhere([&](const Window& w) {
    if (!w.needsPaint || w.destroying || !isShowing(w.handle)) return false;
    return filter == 0 || w.handle == filter || isDescendant(filter, w.handle);
  });
  if (h == 0) return 0;
  // Paint the topmost ancestor that also needs it first.
  HWND pick = h;
  for (Window* up = findWindow(findWindow(h)->parent); up; up = findWindow(up->parent))
    if (up->needsPaint) pick = up->handle;
  return pick;
}

// Moves what other threads posted into the queue, in the order they posted it. A window that
// went away since then loses its messages, as it would have lost them queued.
void takeInForeignPosts() {
  std::deque<MSG> arrived;
  {
    std::lock_guard<std::mutex> hold(foreignPosts().lock);
    arrived.swap(foreignPosts().messages);
  }
  for (MSG& m : arrived) {
    if (m.hwnd != 0 && !findWindow(m.hwnd)) continue;
    GetCursorPos(&m.pt);
    posted().push_back({m, gKeyModifiers, false});
  }
}

bool onQueueThread() { return std::this_thread::get_id() == gQueueThread; }

void postFromAnotherThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> hold(foreignPosts().lock);
    foreignPosts().messages.push_back(MSG{window, message, wParam, lParam, GetTickCount(), {0, 0}});
  }
  foreignPosts().arrived.notify_all();
  platform::sdl::wakeWaiter();
}

// A wait without video: only another thread's post can end it early.
void waitForForeignPost(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> hold(foreignPosts().lock);
  foreignPosts().arrived.wait_for(hold, limit, [] { return !foreignPosts().messages.empty(); });
}

}  // namespace

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  posted().push_back({stamp(window, message, wParam, lParam), gKeyModifiers, false});
}

void postInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiers) {
  auto& q = input();
  if (message == WM_MOUSEMOVE && !q.empty() && q.back().msg.message == WM_MOUSEMOVE &&
      q.back().msg.hwnd == window) {
    q.back() = {stamp(window, message, wParam, lParam), modifiers, true};
    return;
  }
  q.push_back({stamp(window, message, wParam, lParam), modifiers, true});
}

void discardMessagesFor(HWND window) {
  for (auto* q : {&posted(), &input()}) {
    for (auto it = q->begin(); it != q->end();) {
      if (it->msg.hwnd == window)
        it = q->erase(it);
      else
        ++it;
    }
  }
}

unsigned messageKeyModifiers() { return gKeyModifiers; }

SHORT keyState(int virtualKey) {
  if (virtualKey == VK_CAPITAL) return (gKeyModifiers & sdl::ModCapsLock) ? 1 : 0;
  if (virtualKey == VK_NUMLOCK) return (gKeyModifiers & sdl::ModNumLock) ? 1 : 0;
  if (virtualKey < 0 || virtualKey >= static_cast<int>(gKeysDown.size())) return 0;
  return gKeysDown[static_cast<std::size_t>(virtualKey)] ? static_cast<SHORT>(-0x8000) : 0;
}

}  // namespace platform::user

using namespace platform::user;

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  pumpNativeEvents();
  takeInForeignPosts();
  for (auto* q : {&posted(), &input()}) {
    for (auto it = q->begin(); it != q->end(); ++it) {
      if (!matches(it->msg, window, filterMin, filterMax)) continue;
      *msg = it->msg;
      if (removeFlags & PM_REMOVE) {
        if (it->input) takeInputState(*it);
        q->erase(it);
      }
      return TRUE;
    }
  }
  // Nothing queued: a window that needs painting gets its WM_PAINT now. It is not removed
  // by taking it; painting the window (BeginPaint/EndPaint) is what ends it.
  bool paintInRange = (filterMin == 0 && filterMax == 0) || (filterMin <= WM_PAINT && WM_PAINT <= filterMax);
  if (paintInRange) {
    if (HWND h = windowToPaint(window)) {
      *msg = stamp(h, WM_PAINT, 0, 0);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  for (;;) {
    if (PeekMessageA(msg, window, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    // With no native windows nothing can ever arrive on this one thread: report an error
    // rather than wait forever.
    if (!platform::sdl::videoReady()) return -1;
    platform::sdl::waitForEvent(10);
  }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  (void)waitAll;
  if (count != 0 || handles != nullptr || wakeMask == 0) return WAIT_FAILED;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    MSG m{};
    if (PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE)) return WAIT_OBJECT_0 + count;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (milliseconds != INFINITE && left <= 0) return WAIT_TIMEOUT;
    if (!platform::sdl::videoReady()) {
      // No native input can come: a limited wait lets its time pass unless another thread
      // posts meanwhile.
      if (milliseconds == INFINITE) return WAIT_FAILED;
      waitForForeignPost(std::chrono::milliseconds(left));
      continue;
    }
    // A native event that makes no message (a move outside the window, say) ends SDL's wait
    // too; the loop then waits again for what is left of the time.
    platform::sdl::waitForEvent(milliseconds == INFINITE ? -1 : static_cast<int>(left));
  }
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Another thread may not look at the windows: its message is checked when taken in.
  if (!onQueueThread()) {
    postFromAnotherThread(window, message, wParam, lParam);
    return TRUE;
  }
  // A null window posts to the thread itself.
  if (window != 0 && !findWindow(window)) return FALSE;
  postMessage(window, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  postMessage(0, WM_QUIT, static_cast<WPARAM>(static_cast<std::intptr_t>(exitCode)), 0);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = findWindow(window);
  if (!w || !w->proc) return 0;
  // The record may move while the procedure runs; only the pointer is kept.
  WNDPROC proc = w->proc;
  return proc(window, message, wParam, lParam);
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || msg->hwnd == 0) return 0;
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || !isKeyMessage(msg->message)) return FALSE;
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    int c = characterForKey(static_cast<int>(msg->wParam), messageKeyModifiers());
    if (c != 0) {
      UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
      postMessage(msg->hwnd, charMessage, static_cast<WPARAM>(c), msg->lParam);
    }
  }
  return TRUE;
}
