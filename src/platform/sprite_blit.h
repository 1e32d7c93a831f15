// The software frame's own blitter: a picture's pixels kept in the frame's layout with their
// transparency runs, and the 1:1 copy of a block of them into the frame. It writes exactly the
// pixels SDL's software renderer writes for the same copy (its alpha blend, colour and alpha
// modulation and additive blend, to the last rounding), only without SDL's per-pixel tests and
// per-copy set-up: clear runs are skipped and solid ones copied whole.
// Used only inside src/platform/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kit::detail {

// Memory for a large picture: in huge pages where the system gives them, so that its first use
// costs one page fault per 2 MB instead of one per 4 KB (a picture loaded is written whole at
// once). Throws std::bad_alloc as new does.
void* take_picture_memory(size_t bytes);
void give_back_picture_memory(void* p, size_t bytes);
// Pictures from this size on take such memory.
inline constexpr size_t kLargePictureBytes = size_t{1} << 20;

// An allocator whose vectors leave new elements unset (pixel memory that is written whole right
// after it is taken is not cleared first) and put large pictures in huge pages.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <class U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n * sizeof(T) < kLargePictureBytes) return std::allocator<T>::allocate(n);
    return static_cast<T*>(take_picture_memory(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n * sizeof(T) < kLargePictureBytes) {
      std::allocator<T>::deallocate(p, n);
    } else {
      give_back_picture_memory(p, n * sizeof(T));
    }
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using PixelWords = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

// The kinds of pixel a run holds.
enum RunKind : uint16_t { kRunClear = 0, kRunSolid = 1, kRunPartial = 2 };

// What a copy of one block of a picture has to do, row by row: the runs that show (solid or
// partly see-through), at their column within the block. The runs of consecutive rows lie next
// to each other, so a copy reads them as one short stream, and clear runs and wholly clear rows
// cost nothing.
struct BlockPlan {
  struct Span {
    uint32_t x;  // from the block's left edge
    uint16_t n;
    uint16_t kind;  // a RunKind, never kRunClear
  };
  uint32_t width = 0;
  // A row's spans: row r's are [row_start[r], row_start[r + 1]), so h + 1 entries.
  std::vector<uint32_t> row_start;
  std::vector<Span> spans;
};

// A block of a picture: its top-left corner and size.
struct BlockKey {
  int x, y, w, h;
  bool operator==(const BlockKey& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// A picture's pixels as 0xAARRGGBB words, rows top first, and for each pixel its run: the
// number of pixels from it rightwards, within its row, of its kind (at most kMaxRun), with the
// kind in the top two bits.
struct SpritePixels {
  static constexpr uint16_t kMaxRun = 0x3FFF;
  // A picture copied in ever new blocks (a bar of changing length) forgets its plans once it
  // holds this many, and makes them again as they are used.
  static constexpr size_t kMaxPlans = 1024;
  int w = 0, h = 0;
  PixelWords argb;
  std::vector<uint16_t, UnsetAllocator<uint16_t>> runs;

  // Takes w x h words and builds the runs.
  void set(int width, int height, PixelWords&& pixels);
  void set(int width, int height, const std::vector<uint32_t>& pixels);
  void clear();
  bool empty() const { return argb.empty(); }

  // The plan of the block of block_w x block_h at (x, y), which must lie inside the picture:
  // made from the runs at the block's first copy and kept with the pixels. Good until the
  // next plan is made.
  const BlockPlan& plan(int x, int y, int block_w, int block_h) const;
  size_t plan_count() const { return plans_.size(); }

 private:
  // Where a block's plan is: an open-addressed table, at most half full, of plans_ indices.
  struct PlanSlot {
    BlockKey key;
    uint32_t plan;  // its index in plans_ plus 1; 0: an empty slot
  };
  void index_plan(uint32_t plan) const;
  void forget_plans() const;

  mutable std::vector<BlockPlan> plans_;
  mutable std::vector<BlockKey> plan_keys_;  // plans_[i] is the plan of plan_keys_[i]
  mutable std::vector<PlanSlot> slots_;
};

// How a copy meets the frame: the texture's colour and alpha modulation (255 = none) and its
// blend mode (alpha blend, or additive).
struct BlitColour {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool additive = false;
};

// A frame of width x height words, `pitch` words from one row to the next.
struct FrameView {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// Copies the block of w x h pixels at (sx, sy) of the sprite (which must lie inside it) to
// (dx, dy) of the frame, cut to the frame.
void blit_sprite(const SpritePixels& sprite, int sx, int sy, int w, int h, const FrameView& frame,
                 int dx, int dy, const BlitColour& colour);

// Puts n pixels of the picture's layout onto n pixels of the frame as the copy above does (for
// pixels made on the fly, such as a turned copy's).
void blend_row(const uint32_t* src, uint32_t* dst, int n, const BlitColour& colour);

}  // namespace kit::detail
