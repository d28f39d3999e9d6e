// Stale handles stay dead: an object made and deleted over and over never hands out a
// handle it handed out before, so an old handle can never name a newer object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/win32.h"

namespace {

constexpr int kCycles = 1 << 20;

LRESULT plainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

HWND parentWindow() {
  static HWND parent = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainProc;
    wc.lpszClassName = "HandleReuseTest";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "HandleReuseTest", "", WS_POPUP, 0, 0, 64, 64, 0, 0, 0, nullptr);
  }();
  return parent;
}

HBITMAP tinyBitmap() {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  return CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
}

HPALETTE tinyPalette() {
  LOGPALETTE p{0x300, 1, {PALETTEENTRY{1, 2, 3, 0}}};
  return CreatePalette(&p);
}

struct Kind {
  const char* name;
  std::function<std::uint32_t()> make;
  std::function<void(std::uint32_t)> destroy;
  std::function<bool(std::uint32_t)> alive;
};

void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

const Kind kKinds[] = {
    {"region", [] { return CreateRectRgn(0, 0, 1, 1); }, [](std::uint32_t h) { DeleteObject(h); },
     [](std::uint32_t h) { return GetRegionData(h, 0, nullptr) != 0; }},
    {"bitmap", tinyBitmap, [](std::uint32_t h) { DeleteObject(h); },
     [](std::uint32_t h) { return GetObjectA(h, 0, nullptr) != 0; }},
    {"palette", tinyPalette, [](std::uint32_t h) { DeleteObject(h); },
     [](std::uint32_t h) { return GetObjectA(h, 0, nullptr) != 0; }},
    {"memory context", [] { return CreateCompatibleDC(0); }, [](std::uint32_t h) { DeleteDC(h); },
     [](std::uint32_t h) { return GetCurrentObject(h, OBJ_BITMAP) != 0; }},
    {"global block", [] { return GlobalAlloc(GMEM_MOVEABLE, 1); }, [](std::uint32_t h) { GlobalFree(h); },
     [](std::uint32_t h) { return GlobalSize(h) != 0; }},
    {"child window",
     [] { return CreateWindowExA(0, "HandleReuseTest", "", WS_CHILD, 0, 0, 4, 4, parentWindow(), 0, 0, nullptr); },
     [](std::uint32_t h) { DestroyWindow(h); }, [](std::uint32_t h) { return IsWindow(h) != FALSE; }},
};

// Every handle made in `cycles` rounds of make-then-destroy, sorted; fails on any repeat.
void expectNoHandleComesBack(const std::function<std::uint32_t()>& make,
                             const std::function<void(std::uint32_t)>& destroy,
                             const std::function<bool(std::uint32_t)>& alive, int cycles) {
  std::vector<std::uint32_t> handles;
  handles.reserve(static_cast<std::size_t>(cycles));
  for (int i = 0; i < cycles; ++i) {
    std::uint32_t h = make();
    ASSERT_NE(h, 0u) << "cycle " << i;
    handles.push_back(h);
    destroy(h);
  }
  // With one object alive, none of the earlier handles may name it.
  std::uint32_t live = make();
  ASSERT_NE(live, 0u);
  for (std::size_t i = 0; i < handles.size(); i += 997) EXPECT_FALSE(alive(handles[i])) << "cycle " << i;
  EXPECT_FALSE(alive(handles.front()));
  EXPECT_FALSE(alive(handles.back()));
  destroy(live);
  handles.push_back(live);
  std::sort(handles.begin(), handles.end());
  auto repeat = std::adjacent_find(handles.begin(), handles.end());
  EXPECT_TRUE(repeat == handles.end()) << "handle " << std::hex << (repeat == handles.end() ? 0 : *repeat)
                                   << " was handed out twice";
}

}  // namespace

class HandleReuse : public ::testing::TestWithParam<Kind> {};

TEST_P(HandleReuse, NoEarlierHandleComesBack) {
  const Kind& k = GetParam();
  expectNoHandleComesBack(k.make, k.destroy, k.alive, kCycles);
}

INSTANTIATE_TEST_SUITE_P(EachKind, HandleReuse, ::testing::ValuesIn(kKinds), [](const auto& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

// The table behind every kind (GL contexts, cursors and icons included), with a few
// objects kept alive at once so that several slots are free and reused in turn.
TEST(HandleTable, RetiresSlotsRatherThanRepeatAHandle) {
  platform::HandleTable<int> table(platform::HandleTag::GlContext);
  std::vector<std::uint32_t> keep;
  for (int i = 0; i < 3; ++i) keep.push_back(table.add(i));
  table.remove(keep[1]);
  expectNoHandleComesBack([&] { return table.add(7); }, [&](std::uint32_t h) { table.remove(h); },
                          [&](std::uint32_t h) { return table.find(h) != nullptr; }, kCycles);
  EXPECT_EQ(*table.find(keep[0]), 0);
  EXPECT_EQ(*table.find(keep[2]), 2);
}
