// Shared pieces of the interface look: the palette, wood and parchment panels, bevelled
// buttons, arrows and the small symbols that icons are made of.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

// Rectangles as the screens give them: top, left, bottom, right (bottom and right exclusive).
struct R {
  int top, left, bottom, right;
  int w() const { return right - left; }
  int h() const { return bottom - top; }
  double cx() const { return (left + right) / 2.0; }
  double cy() const { return (top + bottom) / 2.0; }
  R grow(int d) const { return R{top - d, left - d, bottom + d, right + d}; }
};

// The palette: dark stained wood, bronze and gold trim, parchment, near-black ink, and the
// vale's teal and madder red as accents.
inline constexpr Rgba kInk = rgb(24, 18, 14);
inline constexpr Rgba kWood = rgb(70, 50, 34);
inline constexpr Rgba kWoodDark = rgb(44, 31, 22);
inline constexpr Rgba kBronze = rgb(120, 84, 44);
inline constexpr Rgba kGold = rgb(214, 176, 80);
inline constexpr Rgba kParchment = rgb(226, 208, 166);
inline constexpr Rgba kTeal = rgb(56, 118, 108);
inline constexpr Rgba kMadder = rgb(150, 44, 34);
inline constexpr Rgba kClear = Rgba{255, 255, 255, 0};

void fill(Canvas& c, R r, Rgba col);
void clear(Canvas& c, R r);
// Speckled flat surface.
void panel(Canvas& c, R r, Rgba base, uint32_t seed);
// Wood grain running along x.
void wood(Canvas& c, R r, Rgba base, uint32_t seed);
void parchment(Canvas& c, R r, uint32_t seed);
// A raised face with light top-left and dark bottom-right edges.
void bevel(Canvas& c, R r, Rgba face, int edge = 2);
// A sunken well: dark top-left, light bottom-right.
void well(Canvas& c, R r, Rgba face, int edge = 2);
// A gold-trimmed border of the given thickness inside r.
void trim(Canvas& c, R r, int thickness);
// A labelled bevelled button.
void button(Canvas& c, R r, const std::string& label, int px, Rgba face = rgb(96, 64, 36));
// A filled arrow head pointing along (dx, dy), centred in r.
void arrow(Canvas& c, R r, double dx, double dy, Rgba col);

// Symbols drawn inside a circle of radius s around (cx, cy).
enum class Sym {
  Sword, Bow, Star, Sun, Fists, Bag, Book, Flame, Snow, Bolt, Drop, Leaf, Heart, Shield, Eye,
  Skull, Spiral, Hand, Wing, Moon, Cross, Up, Down, Hourglass, Gem, Key, Ring, Spikes, Paw,
  Scroll, Potion, Feather, Hammer, Boot, Brain, Web, Axe, Spear, Lock, Mountain, Tree, Plus,
  Target, Cloak, Chain, Coin, Count
};
void symbol(Canvas& c, Sym s, double cx, double cy, double size, Rgba col);
// A 46 x 46 (or any size) icon: a bevelled tile of colour `back`, the symbol on it.
void icon_tile(Canvas& c, R r, Sym s, Rgba back, Rgba ink);

}  // namespace art
