// Every picture the game can ask for in the sample world: the numbers the screens load by
// themselves, at sizes that hold every source rectangle they cut; every sheet of every
// template that a definition names, large enough for its cells; every appearance the party
// window offers with its portrait.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "script/definition_parser.h"
#include "script/definitions.h"
#include "sample_world.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/folders.h"

namespace {

using sample_world::load_picture;

bool load(int n, kit::Image& img) { return load_picture(n, img); }

struct Fixed {
  int n, min_w, min_h;
};

// Pictures loaded by number, with the far edges of the rectangles the screens take from them.
const Fixed kFixedPictures[] = {
    // Interface sheets: backgrounds, roster and map window (right to 971), action bar, tabs;
    // buttons and icons (disciplines down to 705); frames, bars, icons, markers (down to 605).
    {128, 971, 955}, {132, 470, 705}, {133, 487, 605}, {136, 408, 37},
    // Glows, particles, sparkles, fields.
    {135, 561, 401}, {137, 1, 1}, {146, 810, 455}, {147, 411, 290}, {148, 534, 534},
    {149, 534, 534}, {162, 390, 449}, {163, 520, 760},
    // Title screen and intro.
    {129, 640, 960}, {130, 640, 960}, {158, 328, 325}, {159, 450, 226}, {198, 540, 145},
    {201, 512, 512}, {204, 700, 1000}, {205, 700, 1000},
    // Panels: medium panel, type rows and menu buttons, side panel, control panel.
    {140, 460, 467}, {203, 556, 290}, {139, 145, 555}, {134, 697, 608},
    // Inventory and training overlays, the two skill tab pages.
    {141, 697, 608}, {142, 697, 608}, {143, 341, 480}, {144, 341, 480},
    // Medals (35 cells of 65, five to a row).
    {160, 325, 455}, {161, 325, 455},
    // Instruction topics with a picture.
    {165, 1, 1}, {167, 1, 1}, {168, 1, 1}, {197, 1, 1}, {216, 1, 1},
    // World map pages and overlays.
    {206, 980, 700}, {207, 980, 700}, {208, 360, 540}, {209, 980, 700}, {210, 980, 700},
    {211, 980, 700}, {212, 980, 700}, {213, 980, 700}, {214, 980, 700}, {215, 980, 700},
    {217, 235, 119},
    // Documents, maps and plaques of the encounters.
    {510, 1, 1}, {511, 1, 1}, {512, 1, 1}, {513, 1, 1}, {515, 1, 1}, {516, 1, 1}, {517, 1, 1},
    // The energy-beam pieces of both circuit strengths (the crossing's piece ends at 282, 169).
    {1430, 282, 169}, {1431, 282, 169},
    // The font sheet.
    {290, 513, 477},
};

TEST(PictureCatalogue, FixedPicturesDecodeAtTheirSizes) {
  std::vector<Fixed> cases(std::begin(kFixedPictures), std::end(kFixedPictures));
  // Loading screens (five pairs) and the death and ending paintings, 700 x 1000 each.
  for (int n = 170; n <= 183; ++n) cases.push_back({n, 700, 1000});
  // Skill pictures of the training mouseovers.
  for (int k = 0; k < 28; ++k) cases.push_back({400 + k, 1, 1});
  // Conversation portraits: the personality table's pictures.
  for (int n : {245, 247, 248, 251, 254, 259, 260, 262, 266, 267, 268, 269, 270, 271, 273, 274,
                275, 276, 277, 278})
    cases.push_back({n, 1, 1});
  for (const Fixed& c : cases) {
    kit::Image img;
    ASSERT_TRUE(load(c.n, img)) << "picture " << c.n;
    EXPECT_GE(img.w, c.min_w) << "picture " << c.n;
    EXPECT_GE(img.h, c.min_h) << "picture " << c.n;
  }
}

// The party window offers every race's appearances in steps of 5; each needs its figure
// template outside combat (t) and with a weapon drawn (t + 1), with the idle sheet's row 3
// that the window shows, and its portrait, which the roster, training and inventory crop.
TEST(PictureCatalogue, EveryPartyAppearanceHasFiguresAndAPortrait) {
  std::vector<int> bases;
  for (int t = 150; t <= 220; t += 5) bases.push_back(t);
  for (int t = 225; t <= 240; t += 5) bases.push_back(t);
  for (int t = 250; t <= 265; t += 5) bases.push_back(t);
  ASSERT_EQ(bases.size(), 23u);
  for (int t : bases) {
    SCOPED_TRACE("template " + std::to_string(t));
    for (int combat = 0; combat < 2; ++combat)
      for (int sheet = 0; sheet < 9; ++sheet) {
        kit::Image img;
        ASSERT_TRUE(load((t + combat) * 10 + sheet + 1000, img)) << "sheet " << sheet;
        if (sheet == 0) {
          EXPECT_GE(img.h, 1 + 4 * 73) << "no row 3 on the idle sheet";
        }
      }
    kit::Image portrait;
    ASSERT_TRUE(load((t - 150) / 5 + 220, portrait));
    EXPECT_GE(portrait.w, 183);
    EXPECT_GE(portrait.h, 256);
  }
}

using DefinedPictures = sample_world::SampleDefinitions;

bool named(const char* name) { return std::string(name) != "Unused"; }

// Every sheet of a template holds its icons: the picture exists and has room for as many
// cells (1-pixel gutters) as the template counts.
void expect_template_sheets(int t, const char* what) {
  SCOPED_TRACE(std::string(what) + " template " + std::to_string(t));
  ASSERT_TRUE(t >= 0 && t < kNumTemplateDefs);
  const template_def& def = g_template_defs[t];
  ASSERT_TRUE(named(def.name)) << "template not defined";
  ASSERT_GT(def.icon_width, 0);
  ASSERT_GT(def.icon_height, 0);
  for (int sheet = 0; sheet < 10; ++sheet) {
    if (def.num_icons[sheet] <= 0) continue;
    kit::Image img;
    ASSERT_TRUE(load(t * 10 + sheet + 1000, img)) << "sheet " << sheet;
    const int cols = (img.w - 1) / (def.icon_width + 1), rows = (img.h - 1) / (def.icon_height + 1);
    EXPECT_GE(cols * rows, def.num_icons[sheet]) << "sheet " << sheet;
  }
}

// The templates of a definition table's defined records.
template <typename Def, size_t N>
void add_named_templates(std::set<int>& templates, const Def (&defs)[N]) {
  for (const Def& d : defs)
    if (named(d.name)) templates.insert(d.graphic.template_num);
}

TEST_F(DefinedPictures, EveryDefinitionsTemplateHasItsSheets) {
  std::set<int> templates;
  add_named_templates(templates, g_creature_defs);
  add_named_templates(templates, g_item_defs);
  add_named_templates(templates, g_floor_defs);
  add_named_templates(templates, g_terrain_defs);
  add_named_templates(templates, g_object_defs);
  add_named_templates(templates, g_sfx_defs);
  add_named_templates(templates, g_projectile_defs);
  // Hard-wired templates: the fixed sheets loaded with the first zone, the death stains, the
  // unseen floor, the blank fallback, the cliff faces.
  for (int t : {0, 33, 34, 35, 38, 50, 51, 52, 53, 63, 278}) templates.insert(t);
  EXPECT_GE(templates.size(), 20u);
  for (int t : templates) expect_template_sheets(t, "used");
  // Every template the definition files declare is drawn too.
  for (int t = 0; t < kNumTemplateDefs; ++t)
    if (named(g_template_defs[t].name)) expect_template_sheets(t, "declared");
}

// The sheet an item, object or effect shows is the template's sheet with its icons; the icon
// numbers the definitions pick lie within the sheet's count.
TEST_F(DefinedPictures, IconNumbersLieWithinTheirSheets) {
  auto count = [](const graphic_ref& g) {
    return g_template_defs[g.template_num].num_icons[g.sheet < 0 || g.sheet > 9 ? 0 : g.sheet];
  };
  for (int i = 0; i < kNumItemDefs; ++i) {
    const item_def& d = g_item_defs[i];
    if (!named(d.name)) continue;
    EXPECT_LT(d.which_icon_inven, count(d.graphic)) << "item " << i;
    EXPECT_LT(d.which_icon_ground, count(d.graphic)) << "item " << i;
  }
  for (int i = 0; i < kNumObjectDefs; ++i) {
    const object_def& d = g_object_defs[i];
    if (!named(d.name)) continue;
    EXPECT_LT(d.base_icon_num, count(d.graphic)) << "object " << i;
    EXPECT_LT(d.which_icon_destroyed, count(d.graphic)) << "object " << i;
  }
  for (int i = 0; i < kNumFloorDefs; ++i) {
    if (named(g_floor_defs[i].name)) {
      EXPECT_LT(g_floor_defs[i].which_icon, count(g_floor_defs[i].graphic)) << "floor " << i;
    }
  }
  for (int i = 0; i < kNumProjectileDefs; ++i) {
    if (named(g_projectile_defs[i].name)) {
      EXPECT_GT(count(g_projectile_defs[i].graphic), 0) << "missile " << i;
    }
  }
}

}  // namespace
