// The five bitmap fonts of the glyph sheet (picture 290): where each glyph lies, how far the
// pen advances, and which glyph each character code shows. The text drawing and the sheet's
// generator both read these tables, so the sheet and the code can never disagree. Data only.
#pragma once

#include <cstdint>

// One record of a font table: four 16-bit words.
//   record 0:      word 3 = top of the glyph cell inside a sheet row; word 4 unused.
//   record 1:      word 1 = bottom of the glyph cell, word 2 = letter spacing,
//                  words 3 and 4 = left and right x of glyph 0.
//   record g + 1:  words 3 and 4 = left and right x of glyph g (g = 1..95).
//   record 97:     unused.
// x values are "as stored": as if the three sheet rows of a font lay end to end. Glyphs 26..58
// lie in the second row and glyphs 59..95 in the third; adding the font's row shift to both x
// values finds them on the sheet.
struct glyph_record {
  int16_t word1;
  int16_t word2;
  int16_t left;   // word 3
  int16_t right;  // word 4 (exclusive)
};
static_assert(sizeof(glyph_record) == 8);

inline constexpr int kFontCount = 5;
inline constexpr int kFontRecords = 98;
inline constexpr int kGlyphCount = 96;
inline constexpr int16_t kBlankGlyph = 94;      // has a width, never drawn
inline constexpr int16_t kFirstRow2Glyph = 26;  // glyphs 26..58: second sheet row
inline constexpr int16_t kFirstRow3Glyph = 59;  // glyphs 59..95: third sheet row
inline constexpr int16_t kFontRowPitch = 32;    // rows of a font lie 32 pixels apart
inline constexpr int16_t kFontBandHeight = 96;  // each font owns 96 rows of the sheet

// Where a font's band lies on the sheet and how its table's x values map onto the rows.
struct font_sheet_layout {
  int16_t size;        // the font size it serves (12, 14, 15, 16, 24)
  int16_t base_y;      // first row of the band
  int16_t row2_shift;  // added to x for glyphs 26..58
  int16_t row3_shift;  // added to x for glyphs 59..95
};

// Font index 0..4 = sizes 12, 14, 15, 16, 24.
inline constexpr font_sheet_layout g_font_layouts[kFontCount] = {
    {12, 0, -281, -551},
    {14, 192, -296, -598},
    {15, 96, -364, -712},
    {16, 288, -335, -683},
    {24, 384, -463, -927},
};

// Font 12: cell rows 4..18, letter spacing 0.
inline constexpr glyph_record g_font_12[kFontRecords] = {
    {0, 0, 4, 0},
    {18, 0, 2, 13},  // glyph 0
    {0, 0, 14, 23},  // glyph 1
    {0, 0, 24, 34},  // glyph 2
    {0, 0, 34, 45},  // glyph 3
    {0, 0, 47, 55},  // glyph 4
    {0, 0, 57, 64},  // glyph 5
    {0, 0, 66, 76},  // glyph 6
    {0, 0, 78, 90},  // glyph 7
    {0, 0, 91, 96},  // glyph 8
    {0, 0, 96, 102},  // glyph 9
    {0, 0, 102, 113},  // glyph 10
    {0, 0, 114, 122},  // glyph 11
    {0, 0, 124, 137},  // glyph 12
    {0, 0, 137, 150},  // glyph 13
    {0, 0, 151, 162},  // glyph 14
    {0, 0, 164, 172},  // glyph 15
    {0, 0, 174, 185},  // glyph 16
    {0, 0, 186, 196},  // glyph 17
    {0, 0, 197, 205},  // glyph 18
    {0, 0, 206, 215},  // glyph 19
    {0, 0, 216, 227},  // glyph 20
    {0, 0, 228, 239},  // glyph 21
    {0, 0, 239, 254},  // glyph 22
    {0, 0, 254, 263},  // glyph 23
    {0, 0, 264, 273},  // glyph 24
    {0, 0, 274, 283},  // glyph 25
    {0, 0, 283, 290},  // glyph 26
    {0, 0, 291, 299},  // glyph 27
    {0, 0, 301, 307},  // glyph 28
    {0, 0, 308, 316},  // glyph 29
    {0, 0, 317, 324},  // glyph 30
    {0, 0, 325, 331},  // glyph 31
    {0, 0, 331, 338},  // glyph 32
    {0, 0, 339, 348},  // glyph 33
    {0, 0, 349, 353},  // glyph 34
    {0, 0, 354, 358},  // glyph 35
    {0, 0, 360, 369},  // glyph 36
    {0, 0, 370, 375},  // glyph 37
    {0, 0, 376, 388},  // glyph 38
    {0, 0, 388, 397},  // glyph 39
    {0, 0, 398, 406},  // glyph 40
    {0, 0, 407, 415},  // glyph 41
    {0, 0, 417, 425},  // glyph 42
    {0, 0, 426, 432},  // glyph 43
    {0, 0, 432, 438},  // glyph 44
    {0, 0, 438, 444},  // glyph 45
    {0, 0, 444, 453},  // glyph 46
    {0, 0, 454, 462},  // glyph 47
    {0, 0, 462, 474},  // glyph 48
    {0, 0, 475, 482},  // glyph 49
    {0, 0, 483, 491},  // glyph 50
    {0, 0, 492, 499},  // glyph 51
    {0, 0, 500, 507},  // glyph 52
    {0, 0, 507, 514},  // glyph 53
    {0, 0, 515, 522},  // glyph 54
    {0, 0, 523, 530},  // glyph 55
    {0, 0, 530, 537},  // glyph 56
    {0, 0, 538, 545},  // glyph 57
    {0, 0, 546, 553},  // glyph 58
    {0, 0, 554, 561},  // glyph 59
    {0, 0, 561, 568},  // glyph 60
    {0, 0, 569, 576},  // glyph 61
    {0, 0, 577, 580},  // glyph 62
    {0, 0, 581, 592},  // glyph 63
    {0, 0, 593, 599},  // glyph 64
    {0, 0, 600, 607},  // glyph 65
    {0, 0, 609, 620},  // glyph 66
    {0, 0, 621, 629},  // glyph 67
    {0, 0, 630, 641},  // glyph 68
    {0, 0, 643, 648},  // glyph 69
    {0, 0, 650, 654},  // glyph 70
    {0, 0, 655, 659},  // glyph 71
    {0, 0, 661, 664},  // glyph 72
    {0, 0, 665, 673},  // glyph 73
    {0, 0, 674, 677},  // glyph 74
    {0, 0, 678, 683},  // glyph 75
    {0, 0, 684, 691},  // glyph 76
    {0, 0, 701, 709},  // glyph 77
    {0, 0, 710, 714},  // glyph 78
    {0, 0, 715, 719},  // glyph 79
    {0, 0, 720, 724},  // glyph 80
    {0, 0, 725, 730},  // glyph 81
    {0, 0, 732, 737},  // glyph 82
    {0, 0, 742, 744},  // glyph 83
    {0, 0, 747, 751},  // glyph 84
    {0, 0, 753, 756},  // glyph 85
    {0, 0, 757, 761},  // glyph 86
    {0, 0, 762, 768},  // glyph 87
    {0, 0, 769, 773},  // glyph 88
    {0, 0, 774, 782},  // glyph 89
    {0, 0, 783, 786},  // glyph 90
    {0, 0, 787, 796},  // glyph 91
    {0, 0, 800, 805},  // glyph 92
    {0, 0, 806, 812},  // glyph 93
    {0, 0, 814, 818},  // glyph 94
    {0, 0, 692, 700},  // glyph 95
    {0, 0, 0, 0},
};

// Font 14: cell rows 6..20, letter spacing 1.
inline constexpr glyph_record g_font_14[kFontRecords] = {
    {0, 0, 6, 0},
    {20, 1, 2, 13},  // glyph 0
    {0, 0, 13, 23},  // glyph 1
    {0, 0, 24, 35},  // glyph 2
    {0, 0, 35, 46},  // glyph 3
    {0, 0, 47, 56},  // glyph 4
    {0, 0, 58, 67},  // glyph 5
    {0, 0, 68, 79},  // glyph 6
    {0, 0, 80, 92},  // glyph 7
    {0, 0, 94, 99},  // glyph 8
    {0, 0, 101, 106},  // glyph 9
    {0, 0, 108, 118},  // glyph 10
    {0, 0, 120, 128},  // glyph 11
    {0, 0, 130, 143},  // glyph 12
    {0, 0, 144, 154},  // glyph 13
    {0, 0, 156, 168},  // glyph 14
    {0, 0, 170, 180},  // glyph 15
    {0, 0, 180, 193},  // glyph 16
    {0, 0, 195, 205},  // glyph 17
    {0, 0, 206, 215},  // glyph 18
    {0, 0, 216, 225},  // glyph 19
    {0, 0, 227, 237},  // glyph 20
    {0, 0, 239, 249},  // glyph 21
    {0, 0, 250, 265},  // glyph 22
    {0, 0, 266, 276},  // glyph 23
    {0, 0, 277, 287},  // glyph 24
    {0, 0, 288, 297},  // glyph 25
    {0, 0, 298, 306},  // glyph 26
    {0, 0, 308, 317},  // glyph 27
    {0, 0, 318, 326},  // glyph 28
    {0, 0, 327, 336},  // glyph 29
    {0, 0, 337, 345},  // glyph 30
    {0, 0, 346, 351},  // glyph 31
    {0, 0, 352, 360},  // glyph 32
    {0, 0, 361, 370},  // glyph 33
    {0, 0, 372, 376},  // glyph 34
    {0, 0, 378, 382},  // glyph 35
    {0, 0, 384, 393},  // glyph 36
    {0, 0, 394, 398},  // glyph 37
    {0, 0, 400, 414},  // glyph 38
    {0, 0, 416, 425},  // glyph 39
    {0, 0, 427, 436},  // glyph 40
    {0, 0, 437, 446},  // glyph 41
    {0, 0, 446, 455},  // glyph 42
    {0, 0, 456, 463},  // glyph 43
    {0, 0, 464, 471},  // glyph 44
    {0, 0, 472, 478},  // glyph 45
    {0, 0, 479, 488},  // glyph 46
    {0, 0, 489, 498},  // glyph 47
    {0, 0, 498, 511},  // glyph 48
    {0, 0, 511, 519},  // glyph 49
    {0, 0, 520, 529},  // glyph 50
    {0, 0, 529, 536},  // glyph 51
    {0, 0, 537, 545},  // glyph 52
    {0, 0, 548, 552},  // glyph 53
    {0, 0, 555, 562},  // glyph 54
    {0, 0, 564, 572},  // glyph 55
    {0, 0, 573, 581},  // glyph 56
    {0, 0, 582, 589},  // glyph 57
    {0, 0, 591, 599},  // glyph 58
    {0, 0, 600, 607},  // glyph 59
    {0, 0, 609, 617},  // glyph 60
    {0, 0, 618, 625},  // glyph 61
    {0, 0, 627, 631},  // glyph 62
    {0, 0, 633, 648},  // glyph 63
    {0, 0, 650, 662},  // glyph 64
    {0, 0, 663, 670},  // glyph 65
    {0, 0, 671, 682},  // glyph 66
    {0, 0, 686, 696},  // glyph 67
    {0, 0, 700, 712},  // glyph 68
    {0, 0, 714, 721},  // glyph 69
    {0, 0, 723, 727},  // glyph 70
    {0, 0, 728, 733},  // glyph 71
    {0, 0, 736, 740},  // glyph 72
    {0, 0, 744, 755},  // glyph 73
    {0, 0, 758, 760},  // glyph 74
    {0, 0, 762, 767},  // glyph 75
    {0, 0, 768, 776},  // glyph 76
    {0, 0, 793, 803},  // glyph 77
    {0, 0, 806, 810},  // glyph 78
    {0, 0, 812, 818},  // glyph 79
    {0, 0, 820, 824},  // glyph 80
    {0, 0, 827, 833},  // glyph 81
    {0, 0, 834, 840},  // glyph 82
    {0, 0, 844, 846},  // glyph 83
    {0, 0, 850, 853},  // glyph 84
    {0, 0, 855, 858},  // glyph 85
    {0, 0, 860, 863},  // glyph 86
    {0, 0, 865, 871},  // glyph 87
    {0, 0, 873, 876},  // glyph 88
    {0, 0, 879, 889},  // glyph 89
    {0, 0, 892, 895},  // glyph 90
    {0, 0, 898, 908},  // glyph 91
    {0, 0, 915, 921},  // glyph 92
    {0, 0, 921, 928},  // glyph 93
    {0, 0, 929, 934},  // glyph 94
    {0, 0, 779, 789},  // glyph 95
    {0, 0, 0, 0},
};

// Font 15: cell rows 0..19, letter spacing 1.
inline constexpr glyph_record g_font_15[kFontRecords] = {
    {0, 0, 0, 0},
    {19, 1, 2, 16},  // glyph 0
    {0, 0, 17, 28},  // glyph 1
    {0, 0, 31, 43},  // glyph 2
    {0, 0, 45, 59},  // glyph 3
    {0, 0, 60, 71},  // glyph 4
    {0, 0, 73, 83},  // glyph 5
    {0, 0, 84, 98},  // glyph 6
    {0, 0, 100, 114},  // glyph 7
    {0, 0, 116, 122},  // glyph 8
    {0, 0, 123, 130},  // glyph 9
    {0, 0, 132, 146},  // glyph 10
    {0, 0, 147, 158},  // glyph 11
    {0, 0, 159, 177},  // glyph 12
    {0, 0, 178, 193},  // glyph 13
    {0, 0, 195, 209},  // glyph 14
    {0, 0, 211, 221},  // glyph 15
    {0, 0, 223, 237},  // glyph 16
    {0, 0, 239, 251},  // glyph 17
    {0, 0, 253, 263},  // glyph 18
    {0, 0, 265, 276},  // glyph 19
    {0, 0, 278, 292},  // glyph 20
    {0, 0, 293, 307},  // glyph 21
    {0, 0, 308, 326},  // glyph 22
    {0, 0, 327, 339},  // glyph 23
    {0, 0, 340, 352},  // glyph 24
    {0, 0, 354, 365},  // glyph 25
    {0, 0, 366, 375},  // glyph 26
    {0, 0, 376, 387},  // glyph 27
    {0, 0, 389, 396},  // glyph 28
    {0, 0, 398, 408},  // glyph 29
    {0, 0, 410, 418},  // glyph 30
    {0, 0, 420, 427},  // glyph 31
    {0, 0, 428, 438},  // glyph 32
    {0, 0, 439, 450},  // glyph 33
    {0, 0, 451, 456},  // glyph 34
    {0, 0, 457, 462},  // glyph 35
    {0, 0, 465, 476},  // glyph 36
    {0, 0, 477, 483},  // glyph 37
    {0, 0, 484, 500},  // glyph 38
    {0, 0, 501, 512},  // glyph 39
    {0, 0, 514, 523},  // glyph 40
    {0, 0, 524, 535},  // glyph 41
    {0, 0, 537, 547},  // glyph 42
    {0, 0, 549, 556},  // glyph 43
    {0, 0, 557, 564},  // glyph 44
    {0, 0, 565, 572},  // glyph 45
    {0, 0, 573, 584},  // glyph 46
    {0, 0, 585, 595},  // glyph 47
    {0, 0, 596, 611},  // glyph 48
    {0, 0, 612, 621},  // glyph 49
    {0, 0, 622, 632},  // glyph 50
    {0, 0, 633, 642},  // glyph 51
    {0, 0, 644, 652},  // glyph 52
    {0, 0, 654, 662},  // glyph 53
    {0, 0, 663, 672},  // glyph 54
    {0, 0, 674, 682},  // glyph 55
    {0, 0, 683, 692},  // glyph 56
    {0, 0, 694, 702},  // glyph 57
    {0, 0, 704, 713},  // glyph 58
    {0, 0, 714, 723},  // glyph 59
    {0, 0, 724, 733},  // glyph 60
    {0, 0, 734, 743},  // glyph 61
    {0, 0, 745, 748},  // glyph 62
    {0, 0, 750, 764},  // glyph 63
    {0, 0, 765, 774},  // glyph 64
    {0, 0, 776, 785},  // glyph 65
    {0, 0, 787, 801},  // glyph 66
    {0, 0, 804, 814},  // glyph 67
    {0, 0, 816, 831},  // glyph 68
    {0, 0, 832, 839},  // glyph 69
    {0, 0, 841, 846},  // glyph 70
    {0, 0, 848, 853},  // glyph 71
    {0, 0, 855, 860},  // glyph 72
    {0, 0, 862, 872},  // glyph 73
    {0, 0, 874, 877},  // glyph 74
    {0, 0, 880, 886},  // glyph 75
    {0, 0, 886, 896},  // glyph 76
    {0, 0, 910, 920},  // glyph 77
    {0, 0, 922, 927},  // glyph 78
    {0, 0, 928, 934},  // glyph 79
    {0, 0, 936, 941},  // glyph 80
    {0, 0, 942, 948},  // glyph 81
    {0, 0, 952, 959},  // glyph 82
    {0, 0, 966, 968},  // glyph 83
    {0, 0, 973, 978},  // glyph 84
    {0, 0, 980, 984},  // glyph 85
    {0, 0, 986, 991},  // glyph 86
    {0, 0, 992, 1001},  // glyph 87
    {0, 0, 1002, 1007},  // glyph 88
    {0, 0, 1008, 1019},  // glyph 89
    {0, 0, 1021, 1024},  // glyph 90
    {0, 0, 1026, 1037},  // glyph 91
    {0, 0, 1044, 1050},  // glyph 92
    {0, 0, 1051, 1058},  // glyph 93
    {0, 0, 1059, 1065},  // glyph 94
    {0, 0, 897, 908},  // glyph 95
    {0, 0, 0, 0},
};

// Font 16: cell rows 3..20, letter spacing 1.
inline constexpr glyph_record g_font_16[kFontRecords] = {
    {0, 0, 3, 0},
    {20, 1, 2, 14},  // glyph 0
    {0, 0, 16, 26},  // glyph 1
    {0, 0, 28, 40},  // glyph 2
    {0, 0, 40, 52},  // glyph 3
    {0, 0, 54, 64},  // glyph 4
    {0, 0, 66, 76},  // glyph 5
    {0, 0, 77, 89},  // glyph 6
    {0, 0, 92, 104},  // glyph 7
    {0, 0, 106, 111},  // glyph 8
    {0, 0, 113, 120},  // glyph 9
    {0, 0, 122, 134},  // glyph 10
    {0, 0, 135, 144},  // glyph 11
    {0, 0, 146, 161},  // glyph 12
    {0, 0, 163, 174},  // glyph 13
    {0, 0, 177, 191},  // glyph 14
    {0, 0, 193, 203},  // glyph 15
    {0, 0, 205, 218},  // glyph 16
    {0, 0, 220, 232},  // glyph 17
    {0, 0, 233, 243},  // glyph 18
    {0, 0, 246, 256},  // glyph 19
    {0, 0, 257, 269},  // glyph 20
    {0, 0, 271, 283},  // glyph 21
    {0, 0, 283, 300},  // glyph 22
    {0, 0, 300, 312},  // glyph 23
    {0, 0, 313, 325},  // glyph 24
    {0, 0, 325, 335},  // glyph 25
    {0, 0, 337, 346},  // glyph 26
    {0, 0, 349, 358},  // glyph 27
    {0, 0, 360, 368},  // glyph 28
    {0, 0, 370, 380},  // glyph 29
    {0, 0, 383, 392},  // glyph 30
    {0, 0, 393, 399},  // glyph 31
    {0, 0, 400, 409},  // glyph 32
    {0, 0, 411, 421},  // glyph 33
    {0, 0, 423, 428},  // glyph 34
    {0, 0, 430, 435},  // glyph 35
    {0, 0, 437, 446},  // glyph 36
    {0, 0, 448, 453},  // glyph 37
    {0, 0, 455, 470},  // glyph 38
    {0, 0, 472, 482},  // glyph 39
    {0, 0, 484, 494},  // glyph 40
    {0, 0, 497, 507},  // glyph 41
    {0, 0, 509, 519},  // glyph 42
    {0, 0, 520, 528},  // glyph 43
    {0, 0, 528, 536},  // glyph 44
    {0, 0, 537, 543},  // glyph 45
    {0, 0, 544, 554},  // glyph 46
    {0, 0, 556, 566},  // glyph 47
    {0, 0, 567, 581},  // glyph 48
    {0, 0, 582, 592},  // glyph 49
    {0, 0, 592, 602},  // glyph 50
    {0, 0, 603, 610},  // glyph 51
    {0, 0, 612, 621},  // glyph 52
    {0, 0, 625, 629},  // glyph 53
    {0, 0, 634, 642},  // glyph 54
    {0, 0, 644, 652},  // glyph 55
    {0, 0, 654, 662},  // glyph 56
    {0, 0, 665, 673},  // glyph 57
    {0, 0, 675, 683},  // glyph 58
    {0, 0, 686, 693},  // glyph 59
    {0, 0, 695, 704},  // glyph 60
    {0, 0, 706, 714},  // glyph 61
    {0, 0, 717, 720},  // glyph 62
    {0, 0, 724, 740},  // glyph 63
    {0, 0, 743, 756},  // glyph 64
    {0, 0, 758, 767},  // glyph 65
    {0, 0, 768, 780},  // glyph 66
    {0, 0, 786, 797},  // glyph 67
    {0, 0, 802, 815},  // glyph 68
    {0, 0, 817, 825},  // glyph 69
    {0, 0, 827, 832},  // glyph 70
    {0, 0, 834, 839},  // glyph 71
    {0, 0, 843, 847},  // glyph 72
    {0, 0, 853, 865},  // glyph 73
    {0, 0, 869, 872},  // glyph 74
    {0, 0, 874, 880},  // glyph 75
    {0, 0, 881, 891},  // glyph 76
    {0, 0, 910, 921},  // glyph 77
    {0, 0, 926, 930},  // glyph 78
    {0, 0, 933, 940},  // glyph 79
    {0, 0, 942, 947},  // glyph 80
    {0, 0, 951, 958},  // glyph 81
    {0, 0, 959, 966},  // glyph 82
    {0, 0, 971, 973},  // glyph 83
    {0, 0, 979, 982},  // glyph 84
    {0, 0, 985, 988},  // glyph 85
    {0, 0, 991, 994},  // glyph 86
    {0, 0, 998, 1004},  // glyph 87
    {0, 0, 1007, 1010},  // glyph 88
    {0, 0, 1014, 1025},  // glyph 89
    {0, 0, 1030, 1033},  // glyph 90
    {0, 0, 1037, 1048},  // glyph 91
    {0, 0, 1057, 1065},  // glyph 92
    {0, 0, 1065, 1073},  // glyph 93
    {0, 0, 1074, 1080},  // glyph 94
    {0, 0, 894, 905},  // glyph 95
    {0, 0, 0, 0},
};

// Font 24: cell rows 7..29, letter spacing 2.
inline constexpr glyph_record g_font_24[kFontRecords] = {
    {0, 0, 7, 0},
    {29, 2, 1, 18},  // glyph 0
    {0, 0, 21, 35},  // glyph 1
    {0, 0, 37, 52},  // glyph 2
    {0, 0, 54, 70},  // glyph 3
    {0, 0, 73, 86},  // glyph 4
    {0, 0, 89, 102},  // glyph 5
    {0, 0, 104, 119},  // glyph 6
    {0, 0, 122, 138},  // glyph 7
    {0, 0, 141, 148},  // glyph 8
    {0, 0, 150, 158},  // glyph 9
    {0, 0, 162, 176},  // glyph 10
    {0, 0, 180, 192},  // glyph 11
    {0, 0, 194, 213},  // glyph 12
    {0, 0, 216, 231},  // glyph 13
    {0, 0, 234, 252},  // glyph 14
    {0, 0, 256, 270},  // glyph 15
    {0, 0, 272, 290},  // glyph 16
    {0, 0, 293, 308},  // glyph 17
    {0, 0, 311, 324},  // glyph 18
    {0, 0, 326, 339},  // glyph 19
    {0, 0, 343, 359},  // glyph 20
    {0, 0, 361, 376},  // glyph 21
    {0, 0, 377, 400},  // glyph 22
    {0, 0, 401, 416},  // glyph 23
    {0, 0, 426, 441},  // glyph 24
    {0, 0, 447, 461},  // glyph 25
    {0, 0, 465, 477},  // glyph 26
    {0, 0, 479, 492},  // glyph 27
    {0, 0, 494, 506},  // glyph 28
    {0, 0, 508, 521},  // glyph 29
    {0, 0, 524, 535},  // glyph 30
    {0, 0, 538, 546},  // glyph 31
    {0, 0, 547, 559},  // glyph 32
    {0, 0, 562, 575},  // glyph 33
    {0, 0, 579, 585},  // glyph 34
    {0, 0, 587, 592},  // glyph 35
    {0, 0, 596, 609},  // glyph 36
    {0, 0, 612, 617},  // glyph 37
    {0, 0, 621, 641},  // glyph 38
    {0, 0, 645, 658},  // glyph 39
    {0, 0, 661, 674},  // glyph 40
    {0, 0, 677, 690},  // glyph 41
    {0, 0, 692, 705},  // glyph 42
    {0, 0, 708, 718},  // glyph 43
    {0, 0, 720, 730},  // glyph 44
    {0, 0, 732, 739},  // glyph 45
    {0, 0, 742, 755},  // glyph 46
    {0, 0, 757, 770},  // glyph 47
    {0, 0, 772, 791},  // glyph 48
    {0, 0, 792, 804},  // glyph 49
    {0, 0, 805, 818},  // glyph 50
    {0, 0, 821, 831},  // glyph 51
    {0, 0, 832, 844},  // glyph 52
    {0, 0, 849, 855},  // glyph 53
    {0, 0, 861, 871},  // glyph 54
    {0, 0, 874, 885},  // glyph 55
    {0, 0, 888, 899},  // glyph 56
    {0, 0, 902, 913},  // glyph 57
    {0, 0, 915, 926},  // glyph 58
    {0, 0, 930, 940},  // glyph 59
    {0, 0, 943, 954},  // glyph 60
    {0, 0, 957, 968},  // glyph 61
    {0, 0, 971, 976},  // glyph 62
    {0, 0, 980, 1001},  // glyph 63
    {0, 0, 1005, 1023},  // glyph 64
    {0, 0, 1025, 1036},  // glyph 65
    {0, 0, 1039, 1055},  // glyph 66
    {0, 0, 1061, 1076},  // glyph 67
    {0, 0, 1083, 1100},  // glyph 68
    {0, 0, 1103, 1113},  // glyph 69
    {0, 0, 1116, 1123},  // glyph 70
    {0, 0, 1126, 1132},  // glyph 71
    {0, 0, 1138, 1143},  // glyph 72
    {0, 0, 1151, 1167},  // glyph 73
    {0, 0, 1172, 1176},  // glyph 74
    {0, 0, 1179, 1186},  // glyph 75
    {0, 0, 1188, 1201},  // glyph 76
    {0, 0, 1227, 1241},  // glyph 77
    {0, 0, 1248, 1253},  // glyph 78
    {0, 0, 1257, 1266},  // glyph 79
    {0, 0, 1270, 1276},  // glyph 80
    {0, 0, 1281, 1289},  // glyph 81
    {0, 0, 1292, 1301},  // glyph 82
    {0, 0, 1307, 1309},  // glyph 83
    {0, 0, 1317, 1320},  // glyph 84
    {0, 0, 1325, 1328},  // glyph 85
    {0, 0, 1332, 1336},  // glyph 86
    {0, 0, 1340, 1348},  // glyph 87
    {0, 0, 1352, 1356},  // glyph 88
    {0, 0, 1361, 1376},  // glyph 89
    {0, 0, 1382, 1385},  // glyph 90
    {0, 0, 1391, 1405},  // glyph 91
    {0, 0, 1409, 1418},  // glyph 92
    {0, 0, 1419, 1429},  // glyph 93
    {0, 0, 1431, 1439},  // glyph 94
    {0, 0, 1205, 1219},  // glyph 95
    {0, 0, 0, 0},
};

inline constexpr const glyph_record* g_font_tables[kFontCount] = {g_font_12, g_font_14, g_font_15, g_font_16, g_font_24};

// The glyph shown for each character code 0..127: 'A'-'Z' 0-25, 'a'-'z' 26-51, '0'-'9' 52-61,
// the punctuation below, and the blank glyph 94 for the control codes, the space, code 127 and
// every code without a glyph of its own. No character shows glyph 90.
inline constexpr int16_t g_glyph_of_char[128] = {
    94,  // code 0
    94,  // code 1
    94,  // code 2
    94,  // code 3
    94,  // code 4
    94,  // code 5
    94,  // code 6
    94,  // code 7
    94,  // code 8
    94,  // code 9
    94,  // code 10
    94,  // code 11
    94,  // code 12
    94,  // code 13
    94,  // code 14
    94,  // code 15
    94,  // code 16
    94,  // code 17
    94,  // code 18
    94,  // code 19
    94,  // code 20
    94,  // code 21
    94,  // code 22
    94,  // code 23
    94,  // code 24
    94,  // code 25
    94,  // code 26
    94,  // code 27
    94,  // code 28
    94,  // code 29
    94,  // code 30
    94,  // code 31
    94,  // space
    62,  // '!'
    87,  // '"'
    64,  // '#'
    65,  // '$'
    66,  // '%'
    68,  // '&'
    86,  // "'"
    70,  // '('
    71,  // ')'
    69,  // '*'
    77,  // '+'
    88,  // ','
    75,  // '-'
    74,  // '.'
    92,  // '/'
    52,  // '0'
    53,  // '1'
    54,  // '2'
    55,  // '3'
    56,  // '4'
    57,  // '5'
    58,  // '6'
    59,  // '7'
    60,  // '8'
    61,  // '9'
    85,  // ':'
    84,  // ';'
    89,  // '<'
    95,  // '='
    91,  // '>'
    93,  // '?'
    63,  // '@'
    0,  // 'A'
    1,  // 'B'
    2,  // 'C'
    3,  // 'D'
    4,  // 'E'
    5,  // 'F'
    6,  // 'G'
    7,  // 'H'
    8,  // 'I'
    9,  // 'J'
    10,  // 'K'
    11,  // 'L'
    12,  // 'M'
    13,  // 'N'
    14,  // 'O'
    15,  // 'P'
    16,  // 'Q'
    17,  // 'R'
    18,  // 'S'
    19,  // 'T'
    20,  // 'U'
    21,  // 'V'
    22,  // 'W'
    23,  // 'X'
    24,  // 'Y'
    25,  // 'Z'
    78,  // '['
    82,  // '\\'
    80,  // ']'
    67,  // '^'
    76,  // '_'
    72,  // '`'
    26,  // 'a'
    27,  // 'b'
    28,  // 'c'
    29,  // 'd'
    30,  // 'e'
    31,  // 'f'
    32,  // 'g'
    33,  // 'h'
    34,  // 'i'
    35,  // 'j'
    36,  // 'k'
    37,  // 'l'
    38,  // 'm'
    39,  // 'n'
    40,  // 'o'
    41,  // 'p'
    42,  // 'q'
    43,  // 'r'
    44,  // 's'
    45,  // 't'
    46,  // 'u'
    47,  // 'v'
    48,  // 'w'
    49,  // 'x'
    50,  // 'y'
    51,  // 'z'
    79,  // '{'
    83,  // '|'
    81,  // '}'
    73,  // '~'
    94,  // code 127
};

// The font a requested size draws with: 14 -> 14, 15 -> 15, 16 and 18 -> 16, 20, 22 and 24 -> 24,
// every other size -> 12. Returns the font index 0..4.
constexpr int font_index_for_size(int size) {
  switch (size) {
    case 14: return 1;
    case 15: return 2;
    case 16: case 18: return 3;
    case 20: case 22: case 24: return 4;
    default: return 0;
  }
}

// Line height of a font: its size plus one.
constexpr int font_line_height(int font) { return g_font_layouts[font].size + 1; }

// Source rectangle of glyph g (0..95) of a font on the sheet; right and bottom exclusive.
struct glyph_rect {
  int16_t top, left, bottom, right;
};
constexpr glyph_rect glyph_source_rect(int font, int g) {
  const glyph_record* t = g_font_tables[font];
  const font_sheet_layout& l = g_font_layouts[font];
  const int row = g < kFirstRow2Glyph ? 0 : (g < kFirstRow3Glyph ? 1 : 2);
  const int shift = row == 0 ? 0 : (row == 1 ? l.row2_shift : l.row3_shift);
  const int row_y = l.base_y + row * kFontRowPitch;
  return glyph_rect{static_cast<int16_t>(row_y + t[0].left), static_cast<int16_t>(t[g + 1].left + shift),
                    static_cast<int16_t>(row_y + t[1].word1), static_cast<int16_t>(t[g + 1].right + shift)};
}

// Advance from one glyph's start to the next: its width plus the font's letter spacing.
constexpr int glyph_advance(int font, int g) {
  const glyph_record* t = g_font_tables[font];
  return t[g + 1].right - t[g + 1].left + t[1].word2;
}
