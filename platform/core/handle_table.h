// 32-bit handles for the layer's objects.
//
// A handle packs a table tag (4 bits), a generation (12 bits) and a slot index (16 bits),
// so that 0 is never a handle (every tag is at least 1), a handle of one table is never
// found in another, and a removed object's handle stays dead:
// - freed slots are reused oldest first, so a slot comes back only after every other free
//   slot has been used once more;
// - each reuse of a slot gives it the next generation, and a slot that has used all 4096
//   generations is retired instead of starting again at 0.
// So one table hands out 2^28 distinct handles before any value could come back; only
// then, with every slot retired or in use, do the retired slots return, oldest first.
//
// Objects live in a deque, so an object never moves while it lives, however the table grows.
#pragma once

#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <utility>

namespace platform {

enum class HandleTag : std::uint32_t {
  Window = 1,
  DeviceContext = 2,
  GlContext = 3,
  GdiObject = 4,
  Cursor = 5,
  Icon = 6,
  Global = 7,
  Instance = 8,
};

template <class T>
class HandleTable {
 public:
  explicit HandleTable(HandleTag tag) : tag_(static_cast<std::uint32_t>(tag)) {}

  // The new object's handle; 0 when the table is full or memory runs out.
  std::uint32_t add(T value) {
    try {
      if (free_.empty() && slots_.size() == kMaxSlots) free_.swap(retired_);
      std::uint32_t index;
      if (!free_.empty()) {
        index = free_.front();
        Slot& s = slots_[index];
        s.value.emplace(std::move(value));
        s.generation = (s.generation + 1) & kGenerationMask;
        free_.pop_front();
      } else {
        if (slots_.size() >= kMaxSlots) return 0;
        index = static_cast<std::uint32_t>(slots_.size());
        Slot fresh;
        fresh.value.emplace(std::move(value));
        slots_.push_back(std::move(fresh));
      }
      return handleOf(index);
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }

  T* find(std::uint32_t handle) {
    Slot* s = slot(handle);
    return s ? &*s->value : nullptr;
  }
  const T* find(std::uint32_t handle) const { return const_cast<HandleTable*>(this)->find(handle); }

  bool remove(std::uint32_t handle) {
    Slot* s = slot(handle);
    if (!s) return false;
    s->value.reset();
    release(handle & kIndexMask);
    return true;
  }

  // Calls fn(handle, value) for every live object, in slot order.
  template <class Fn>
  void forEach(Fn&& fn) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) fn(handleOf(i), *slots_[i].value);
  }

  // The first live object, in slot order, for which pred(handle, value) holds; 0 if none.
  template <class Pred>
  std::uint32_t findIf(Pred&& pred) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value && pred(handleOf(i), *slots_[i].value)) return handleOf(i);
    return 0;
  }

  void clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].value) {
        slots_[i].value.reset();
        release(i);
      }
    }
  }

 private:
  static constexpr unsigned kIndexBits = 16;
  static constexpr unsigned kGenerationBits = 12;
  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr std::uint32_t kGenerationMask = (1u << kGenerationBits) - 1;
  static constexpr std::size_t kMaxSlots = std::size_t{1} << kIndexBits;

  struct Slot {
    std::uint32_t generation = 0;  // of the handle last handed out for this slot
    std::optional<T> value;
  };

  std::uint32_t handleOf(std::uint32_t index) const {
    return (tag_ << (kIndexBits + kGenerationBits)) | (slots_[index].generation << kIndexBits) | index;
  }

  // A slot whose generations are used up waits in `retired_` until nothing else is left.
  void release(std::uint32_t index) {
    auto& queue = slots_[index].generation == kGenerationMask ? retired_ : free_;
    try {
      queue.push_back(index);
    } catch (const std::bad_alloc&) {
      // Without room to queue it, the slot simply stays unused: a leak of one slot, never a reuse.
    }
  }

  Slot* slot(std::uint32_t handle) {
    if ((handle >> (kIndexBits + kGenerationBits)) != tag_) return nullptr;
    std::uint32_t index = handle & kIndexMask;
    if (index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    if (!s.value || s.generation != ((handle >> kIndexBits) & kGenerationMask)) return nullptr;
    return &s;
  }

  std::uint32_t tag_;
  std::deque<Slot> slots_;
  std::deque<std::uint32_t> free_;     // oldest freed first
  std::deque<std::uint32_t> retired_;  // all generations used, oldest first
};

}  // namespace platform
