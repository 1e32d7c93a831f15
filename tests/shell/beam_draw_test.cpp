// Energy-beam pieces drawn on the real (software) renderer: the cell by the beam's kind, the
// sheet by the circuit's strength, the rise over lower ground, the tiles that show no piece,
// the light, the pulse, and a whole frame of pieces pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/energy_beams.h"
#include "shell/draw_fixture.h"
#include "shell/frame_loop.h"
#include "shell/world_draw.h"
#include "world/map_objects.h"

namespace {

using qtest::rgb;

// Template 43's cells: west-east on row 0, north-south on row 1, crossing on row 2, each
// 46 x 56 at left 236. The weak circuit's sheet (1) and the strong one's (0) differ in colour.
const uint32_t kWeak[3] = {rgb(0, 0, 200), rgb(0, 160, 0), rgb(200, 200, 0)};
const uint32_t kStrong[3] = {rgb(200, 0, 200), rgb(0, 160, 160), rgb(200, 100, 0)};

// This is 64-bit FNV-1a over the four bytes of each pixel, lowest byte first. Taking the bytes by
// shifts rather than through memory makes the result the same on hosts of either byte order.
uint64_t fnv1a(const std::vector<uint32_t>& words) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) {
      h ^= (w >> (8 * i)) & 0xFF;
      h *= 0x100000001b3ull;
    }
  return h;
}

class BeamDraw : public qtest::TownWindow {
 protected:
  void SetUp() override {
    TownWindow::SetUp();
    reset_energy_beams();
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    g_town.energy_circuit = 1;
    g_town.levels[0].light_value = 1;  // a lit level: no darkening
    g_pulse = 0;
    // Both sheets are on disk before the cache is emptied, so the next draw has to load these two
    // and not pictures kept from an earlier test.
    write_beam_sheet(1431, kWeak);
    write_beam_sheet(1430, kStrong);
    clear_graphic_sheet_cache();
    flush_graphic_sheets();
    look_at(10, 10);
  }
  void write_beam_sheet(int n, const uint32_t (&colours)[3]) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(kit::encode_png(qtest::make_image(300, 180,
                                                  [&](int x, int y) {
                                                    // The coloured columns are 236..281, 46 wide. Cells
                                                    // repeat every 56 rows from y = 1, and the last row
                                                    // of each stays white, so colour fills rows 1..55,
                                                    // 57..111 and 113..167: a piece shows 55 coloured
                                                    // rows, not 56.
                                                    if (x < 236 || x >= 282 || y < 1 || y >= 169 || (y - 1) % 56 == 55)
                                                      return qtest::kWhite;
                                                    return colours[(y - 1) / 56];
                                                  }),
                                png));
    write_data_file("Quellan 3 Graphics/G" + std::to_string(n) + ".png",
                    std::string(png.begin(), png.end()));
  }
  // Plane 1 of the beam map holds the kind and plane 0 the height, both under the same square
  // index. Kind 0 means no beam.
  static void beam(int x, int y, uint8_t kind, uint8_t height = 0) {
    g_energy_beam_maps[1][town_square_index(x, y)] = kind;
    g_energy_beam_maps[0][town_square_index(x, y)] = height;
  }
  // The middle of the piece on tile (x, y) when it is not raised or lowered.
  static int mid_x(int x, int y) { return tile_screen_box(x, y).left + 32; }
  // An unshifted piece covers rows top - 17 to top + 37, whose middle is top + 10.
  static int mid_y(int x, int y) { return tile_screen_box(x, y).top + 10; }
  // The frame is cleared before each draw, so a black result means that this call drew nothing at
  // the pixel, whatever an earlier call left there.
  uint32_t drawn_at(int tx, int ty, int px, int py) {
    clear();
    draw_energy_beam(static_cast<int16_t>(tx), static_cast<int16_t>(ty));
    return at(shown(), px, py);
  }
};

TEST_F(BeamDraw, TheCellFollowsTheKindAndTheSheetTheCircuit) {
  for (int16_t circuit : {1, 2}) {
    for (uint8_t kind = 1; kind <= 3; ++kind) {
      SCOPED_TRACE(testing::Message() << "circuit " << circuit << ", kind " << int(kind));
      g_town.energy_circuit = circuit;
      beam(10, 10, kind);
      // The cell order differs from the kind order: kind 1 takes row 1, kind 2 row 0 and kind 3
      // row 2.
      const uint32_t want = (circuit == 1 ? kWeak : kStrong)[kind == 2 ? 0 : kind == 1 ? 1 : 2];
      EXPECT_TRUE(qtest::near_colour(drawn_at(10, 10, mid_x(10, 10), mid_y(10, 10)), want));
    }
  }
}

TEST_F(BeamDraw, ThePieceSpansItsPlaceOverTheTile) {
  beam(10, 10, 1);
  const screen_rect box = tile_screen_box(10, 10);
  clear();
  draw_energy_beam(10, 10);
  const auto frame = shown();
  // These two pixels are opposite corners of the piece, both inclusive: columns 9..54 make 46 and
  // rows -17..37 make 55. The four checks after them look one pixel beyond each side.
  EXPECT_TRUE(qtest::near_colour(at(frame, box.left + 9, box.top - 17), kWeak[1]));
  EXPECT_TRUE(qtest::near_colour(at(frame, box.left + 54, box.top + 37), kWeak[1]));
  EXPECT_EQ(at(frame, box.left + 8, box.top), rgb(0, 0, 0));
  EXPECT_EQ(at(frame, box.left + 55, box.top), rgb(0, 0, 0));
  EXPECT_EQ(at(frame, box.left + 30, box.top - 18), rgb(0, 0, 0));
  EXPECT_EQ(at(frame, box.left + 30, box.top + 38), rgb(0, 0, 0));
}

TEST_F(BeamDraw, ABeamOverLowerGroundIsDrawnRaisedAndUnderHigherGroundLowered) {
  // The shift is 31 pixels times the tile's height less the beam's: tile 0 under beam 1 gives -31,
  // which is up the screen.
  struct { uint8_t tile, beam; int shift; } const kCases[] = {{0, 1, -31}, {1, 0, 31}, {1, 1, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shift);
    g_town.levels[0].height[town_square_index(10, 10)] = c.tile;
    beam(10, 10, 1, c.beam);
    if (c.shift < 0) look_at(9, 9);  // the raised piece then stays inside the window
    else look_at(10, 10);
    const screen_rect box = tile_screen_box(10, 10);
    // The outermost probes lie 19 rows above and 39 below the box's top, so both must fall within
    // the frame before they are read.
    ASSERT_GE(box.top - 19 + c.shift, 0);
    ASSERT_LT(box.top + 39 + c.shift, kH);
    clear();
    draw_energy_beam(10, 10);
    const auto frame = shown();
    // With the piece on rows -17..37, the four probes at -15, 36, -19 and 39 accept a shift that
    // is at most one pixel off.
    EXPECT_TRUE(qtest::near_colour(at(frame, box.left + 32, box.top - 15 + c.shift), kWeak[1]));
    EXPECT_TRUE(qtest::near_colour(at(frame, box.left + 32, box.top + 36 + c.shift), kWeak[1]));
    EXPECT_EQ(at(frame, box.left + 32, box.top - 19 + c.shift), rgb(0, 0, 0));
    EXPECT_EQ(at(frame, box.left + 32, box.top + 39 + c.shift), rgb(0, 0, 0));
  }
}

TEST_F(BeamDraw, MirrorsAndEmptyTilesShowNoPiece) {
  const int px = mid_x(10, 10), py = mid_y(10, 10);
  EXPECT_EQ(drawn_at(10, 10, px, py), rgb(0, 0, 0)) << "no beam";
  beam(10, 10, 2);
  // The piece has to be visible here first, otherwise the black pixels expected below would prove
  // nothing about mirrors.
  ASSERT_TRUE(qtest::near_colour(drawn_at(10, 10, px, py), kWeak[0]));
  for (int16_t mirror : {311, 312}) {
    g_town.levels[0].terrain[town_square_index(10, 10)] = mirror;
    EXPECT_EQ(drawn_at(10, 10, px, py), rgb(0, 0, 0)) << mirror;
  }
  // Plain terrain comes back so that the pushed mirror alone can hide the piece.
  g_town.levels[0].terrain[town_square_index(10, 10)] = 0;
  g_beam_mirrors[town_square_index(10, 10)] = 2;
  EXPECT_EQ(drawn_at(10, 10, px, py), rgb(0, 0, 0)) << "a pushed mirror";
}

TEST_F(BeamDraw, TheLevelsLightTintsThePieceAndThePulseBrightensIt) {
  beam(10, 10, 1);
  const int px = mid_x(10, 10), py = mid_y(10, 10);
  // The tint scales a colour and does not add to it. The cell is (0, 160, 0), so doubling its blue
  // leaves 0, and with green gone too the pixel is black.
  g_town.levels[0].light_tint[2] = 31;  // blue doubled: the green cell gains no blue
  g_town.levels[0].light_tint[1] = -31;  // green gone
  EXPECT_TRUE(qtest::near_colour(drawn_at(10, 10, px, py), rgb(0, 0, 0)));
  g_town.levels[0].light_tint[1] = 0;
  g_town.levels[0].light_tint[2] = 0;
  const uint32_t calm = drawn_at(10, 10, px, py);
  g_pulse = 255;
  const uint32_t pulsing = drawn_at(10, 10, px, py);
  EXPECT_GT((pulsing >> 8) & 0xFF, (calm >> 8) & 0xFF);
  // The shift keeps red and the byte above it. A pulse that added white or a fixed colour would
  // leave red here, while the green cell has none to give.
  EXPECT_EQ(pulsing >> 16, 0u) << "the additive pass adds the cell's own colour";
}

TEST_F(BeamDraw, AFrameOfBeamPiecesIsDrawnAsBefore) {
  // A pulse that is not zero brings the additive pass into the checksum as well.
  g_pulse = 128;
  beam(9, 10, 2);
  beam(10, 10, 3);
  beam(11, 10, 2);
  beam(10, 9, 1);
  beam(10, 11, 1);
  clear();
  // The pieces form a cross around (10, 10), and the other 20 tiles of the block hold no beam.
  // Where pieces overlap, the drawing order decides the pixels, so the checksum belongs to this
  // order of the loops.
  for (int x = 8; x <= 12; ++x)
    for (int y = 8; y <= 12; ++y) draw_energy_beam(static_cast<int16_t>(x), static_cast<int16_t>(y));
  const auto frame = shown();
  EXPECT_EQ(fnv1a(frame), 0x6cf53c7a6137f4f5ull) << "the frame's checksum is now 0x" << std::hex << fnv1a(frame);
}

}  // namespace
