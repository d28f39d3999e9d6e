// A growable array of pixman boxes kept with malloc and realloc. The C library grows a large
// block in place or by remapping its pages, so a list of a million boxes grows without being
// copied at each doubling, as a std::vector's would be (and without touching fresh pages each
// time, which is what makes such copies slow).
#pragma once

#include <pixman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform::gdi {

class BoxList {
 public:
  BoxList() = default;
  BoxList(BoxList&& o) noexcept
      : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)), capacity_(std::exchange(o.capacity_, 0)) {}
  BoxList& operator=(BoxList&& o) noexcept {
    if (this != &o) {
      std::free(data_);
      data_ = std::exchange(o.data_, nullptr);
      size_ = std::exchange(o.size_, 0);
      capacity_ = std::exchange(o.capacity_, 0);
    }
    return *this;
  }
  BoxList(const BoxList&) = delete;
  BoxList& operator=(const BoxList&) = delete;
  ~BoxList() { std::free(data_); }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  pixman_box32_t* data() { return data_; }
  pixman_box32_t& operator[](std::size_t i) { return data_[i]; }

  // Room for `count` boxes in all, growing at least twofold; false (list unchanged) when
  // memory runs out.
  bool reserve(std::size_t count) {
    if (count <= capacity_) return true;
    std::size_t grown = std::max(count, 2 * capacity_);
    if (grown > SIZE_MAX / sizeof(pixman_box32_t)) return false;
    void* block = std::realloc(data_, grown * sizeof(pixman_box32_t));
    if (!block) return false;
    data_ = static_cast<pixman_box32_t*>(block);
    capacity_ = grown;
    return true;
  }
  // Keeps the first `count` boxes.
  void truncate(std::size_t count) { size_ = std::min(size_, count); }
  // Adds boxes within the room reserved.
  void append(const pixman_box32_t* boxes, std::size_t count) {
    if (count) std::memcpy(data_ + size_, boxes, count * sizeof(pixman_box32_t));
    size_ += count;
  }

 private:
  pixman_box32_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace platform::gdi
