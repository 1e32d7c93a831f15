// The sample world's sprite sheets: which template numbers the generator draws, the cell size
// of each and what lies in which cell. The definition scripts name these numbers (template,
// sheet, icon); README.md lists the same. Picture number = template x 10 + sheet + 1000.
#pragma once

namespace art {

struct CellSize {
  int w, h;
};

// Standard ground cell of the isometric map: a 64 x 44 box (1-pixel gutters, 65 x 45 pitch).
inline constexpr CellSize kTileCell{64, 44};

// ---- Template 0: the fallback every record left at graphic 0 asks for (picture 1000, all
// white = all transparent).
inline constexpr int kBlankTemplate = 0;

// ---- Ground and wall-layer styles (templates of the style table; 64 x 44 cells).
// Sheet 0: row 0 cols 0..6 and row 1 cols 0..1 are the nine ground variants; row 2 cols 0..6
// and row 3 cols 0..6 are the wall-layer edge shapes 1..14 (shape n: row 2 col n-1, or row 3
// col n-8). Styles used as wall layers draw the whole overlay in the variants (shape 0).
inline constexpr int kStyleGrass = 120;     // style 1
inline constexpr int kStyleDirt = 121;      // style 2
inline constexpr int kStylePaving = 127;    // style 3
inline constexpr int kStyleSand = 128;      // style 4
// Styles 25, 26, 27: the zone records' default wall layers 2, 5 and 6.
inline constexpr int kStyleCobble = 122;    // style 25
inline constexpr int kStyleWood = 123;      // style 26
inline constexpr int kStyleCarpet = 124;    // style 27
inline constexpr int kStyleWater = 140;     // style 23 (wall layer 3), frames 140, 141, 142
inline constexpr int kStyleLava = 143;      // style 24 (wall layer 4), frames 143, 144, 145
inline constexpr int kStyleWaterFrames = 3;

// ---- Floors: template 80, sheet 0, 64 x 44 ground cells (diamonds), fl_which_icon = cell.
inline constexpr int kFloorTemplate = 80;
enum FloorCell { kFloorGrass, kFloorPaving, kFloorDirt, kFloorWater, kFloorWood, kFloorSand,
                 kFloorCobble, kFloorCarpet, kFloorCellCount };

// ---- Walls (wall-terrain styles): 64 x 96 cells. Style 0 -> template 25 (stone),
// style 5 -> template 21 (wood). Sheet 0: cell 0 wall along x (terrain 1: runs from upper left
// to lower right on screen), 1 wall along y (terrain 2: upper right to lower left), 2 corner
// post / solid block (corners and ends), 3 wall along x with a doorway, 4 wall along y with a
// doorway. Sheet 4 (used by the engine for straight walls): 0 and 2 along y, 1 and 3 along x.
inline constexpr CellSize kWallCell{64, 96};
inline constexpr int kWallStoneTemplate = 25;
inline constexpr int kWallWoodTemplate = 21;
enum WallCell { kWallAlongX, kWallAlongY, kWallPost, kWallDoorX, kWallDoorY, kWallCellCount };

// ---- Cliff faces: template 278 sheets 0 and 1 (styles 0 and 1); fixed source pieces
// (1,1)-(53,34), (1,35)-(53,68) and the same 68 pixels right.
inline constexpr int kCliffTemplate = 278;

// ---- Terrains: template 90, sheet 0, 64 x 96 cells, tr_first_icon = cell.
inline constexpr CellSize kTerrainCell{64, 96};
inline constexpr int kTerrainTemplate = 90;
enum TerrainCell { kTerrTree, kTerrPine, kTerrRock, kTerrTable, kTerrBarrel, kTerrBush,
                   kTerrSignpost, kTerrCrates, kTerrainCellCount };

// ---- Map objects: template 97, sheet 0, 64 x 64 cells.
inline constexpr CellSize kObjectCell{64, 64};
inline constexpr int kObjectTemplate = 97;
enum ObjectCell { kObjChest, kObjChestOpen, kObjCrate, kObjCrateBroken, kObjDoorX, kObjDoorXOpen,
                  kObjDoorY, kObjDoorYOpen, kObjLectern, kObjBoard, kObjNest, kObjNestBroken,
                  kObjectCellCount };

// ---- Energy circuit: template 91 (64 x 96 cells like the terrains), sheet 0: 0 emitter,
// 1 charged crystal, 2 uncharged crystal, 3 spent emitter; sheet 1 the same with the emitter
// lit (the engine takes it for an emitter beside a charged crystal).
inline constexpr int kCircuitTemplate = 91;
enum CircuitCell { kCircuitEmitter, kCircuitCharged, kCircuitUncharged, kCircuitSpent,
                   kCircuitCellCount };
// The mirror the party pushes: template 98 (64 x 64 cells), sheet 0 cell 0; sheet 3 cells 0..5
// the same lit by a beam.
inline constexpr int kMirrorTemplate = 98;
// Beam pieces: template 43, sheets 0 (strong circuit) and 1 (weak), fixed 46 x 55 pieces at
// left 236, tops 1, 57 and 113: along the map's x axis, along its y axis, both.
inline constexpr int kBeamTemplate = 43;
inline constexpr int kBeamLeft = 236, kBeamWidth = 46, kBeamHeight = 55, kBeamPitch = 56;
inline constexpr int kBeamSheetWidth = 290, kBeamSheetHeight = 172;

// ---- Item icons: template 50, sheet 0 (a fixed sheet), 36 x 36 cells; ground and inventory
// icon the same cell. Templates 51..53 are the other fixed 36 x 36 sheets (more icons).
inline constexpr CellSize kItemCell{36, 36};
inline constexpr int kItemTemplate = 50;
enum ItemCell { kItemSword, kItemArmour, kItemBread, kItemPotion, kItemCoins, kItemKey,
                kItemScroll, kItemShield, kItemBow, kItemRing, kItemAxe, kItemHerbs, kItemMushroom,
                kItemBook, kItemShell, kItemBoots, kItemAmulet, kItemStaff, kItemHelm, kItemArrows,
                kItemCellCount };

// ---- Effects: template 95 (sfx), 48 x 48 cells, one burst of 6 frames per sheet:
// sheet 0 physical hit, 1 fire, 2 energy, 3 cold, 4 poison/acid, 5 curse.
inline constexpr CellSize kSfxCell{48, 48};
inline constexpr int kSfxTemplate = 95;
inline constexpr int kSfxFrames = 6;
inline constexpr int kSfxSheets = 6;

// ---- Missiles and ambient particles: template 96, sheet 0, 24 x 24 cells:
// 0 falling leaf, 1 rain drop, 2 snow flake, 3 firefly, 4..11 arrow in the 8 facings.
inline constexpr CellSize kMissileCell{24, 24};
inline constexpr int kMissileTemplate = 96;

// ---- Death stains: template 34 sheets 0 and 1, 64 x 44 cells, column = stain kind - 10 (0..6).
inline constexpr int kStainTemplate = 34;
// ---- Unseen floor: template 35 sheet 7, one 64 x 44 cell.
inline constexpr int kUnseenTemplate = 35;

// ---- Other fixed sheets, loaded with the first zone: templates 51..53 (36 x 36), 38 (64 x 44),
// 33 (29 x 35), 63 (36 x 42), sheet 0 each: simple marker cells.

// ---- Figures. Every figure template holds the poses as sheets: 0 idle (2 frames), 1 and 2
// walk (10 frames), 3 and 4 attack (4 frames), 5 death (4 frames), 6 hit (2 frames), 7 and 8
// cast (4 frames); for cr_multiple_facings 1: sheet 0, 5 and 6 have one row per facing 0..7;
// walk, attack and cast hold two rows per facing (the second half of the frames on the second
// row), facings 0..3 on the pose's sheet and 4..7 on the next. Facing 0 looks up the screen,
// 2 left, 4 down (toward the viewer), 6 right.
inline constexpr CellSize kPersonCell{48, 72};
inline constexpr CellSize kBeastCell{56, 48};
inline constexpr int kIdleFrames = 2;
inline constexpr int kWalkFrames = 10;
inline constexpr int kAttackFrames = 4;
inline constexpr int kDeathFrames = 4;
inline constexpr int kHitFrames = 2;
inline constexpr int kCastFrames = 4;

inline constexpr int kMonsterTemplate = 70;  // a giant beetle (kBeastCell)
inline constexpr int kNpcTemplate = 71;      // a robed townsperson (kPersonCell)
// The four starting party members (templates t outside combat, t + 1 with a weapon drawn).
inline constexpr int kPartyTemplates[4] = {150, 255, 230, 185};

}  // namespace art
