/*
 * Draws the backgrounds, frames, borders and dividers of windows by copying pieces out of shared
 * pictures. Rectangles arrive relative to the window; in_window moves them to the screen, piece_at
 * draws one piece unscaled, and strip repeats an edge piece between two corners. The frame,
 * divider and border set the draw alpha for their pieces and put it back to 1 afterwards, so an
 * alpha set by the caller does not survive them. Pictures are used as they stand in
 * g_picture_slots, except that the side panel loads its own when the slot is empty.
 */
#include "ui/window_frames_draw.h"

#include "shell/drawing.h"
#include "shell/frame_draw.h"  // g_picture_slots
#include "shell/settings.h"
#include "ui/text_draw.h"
#include "world/pictures.h"

namespace {

constexpr int16_t kBackgroundPicture = 128;
constexpr int16_t kButtonPicture = 132;
constexpr int16_t kPiecesPicture = 133;
constexpr int16_t kSidePanelPicture = 139;
constexpr int16_t kMediumPanelPicture = 140;

// Pieces, (top, left, bottom, right) in their picture.
constexpr screen_rect kSmallDialogPiece = {97, 98, 228, 455};
// Measures 608 x 697, exactly the place draw_window_background gives it, so it is not scaled. The
// same holds for the 467 x 460 medium panel.
constexpr screen_rect kLargeScreenPiece = {1, 1, 609, 698};
constexpr screen_rect kMediumPanelPiece = {0, 0, 467, 460};

// Eight pieces lie around a common centre in the picture: corners of 10 x 10, with edges 70 wide
// and 91 high between them. This size must equal that of the corners, or the strips would overlap
// them or leave gaps.
constexpr int16_t kFrameCorner = 10;
constexpr screen_rect kFrameTopLeft = {256, 397, 266, 407};
constexpr screen_rect kFrameTopRight = {256, 477, 266, 487};
constexpr screen_rect kFrameBottomLeft = {357, 397, 367, 407};
constexpr screen_rect kFrameBottomRight = {357, 477, 367, 487};
constexpr screen_rect kFrameTop = {256, 407, 266, 477};
constexpr screen_rect kFrameBottom = {357, 407, 367, 477};
constexpr screen_rect kFrameLeft = {266, 397, 357, 407};
constexpr screen_rect kFrameRight = {266, 477, 357, 487};

// The border pieces are 13 pixels thick, so kScreenBorderWidth has to be 13 for corners and strips
// to meet.
constexpr int16_t kBorderCorner = kScreenBorderWidth;
constexpr screen_rect kBorderTopLeft = {0, 352, 13, 365};
constexpr screen_rect kBorderBottomLeft = {104, 352, 117, 365};
constexpr screen_rect kBorderTopRight = {0, 456, 13, 469};
constexpr screen_rect kBorderBottomRight = {104, 456, 117, 469};
constexpr screen_rect kBorderTop = {0, 365, 13, 456};
constexpr screen_rect kBorderBottom = {104, 365, 117, 456};
constexpr screen_rect kBorderLeft = {13, 352, 104, 365};
constexpr screen_rect kBorderRight = {13, 456, 104, 469};

// The divider is cut from the upper rows of the frame's top corners and top edge, so repainting
// those in the picture changes the dividers too.
constexpr screen_rect kDividerLeft = {256, 397, 262, 403};
constexpr screen_rect kDividerRight = {256, 477, 262, 483};
constexpr screen_rect kDividerMiddle = {256, 403, 260, 473};
// Equals the height of kDividerMiddle, which strip draws unscaled; the two have to change
// together.
constexpr int16_t kDividerHeight = 4;
constexpr int16_t kDividerCornerWidth = 6;

constexpr screen_rect kOkButtonFace = {142, 48, 188, 94};
constexpr screen_rect kOkButtonPlace = {567, 633, 613, 679};
constexpr screen_rect kSidePanelPart = {0, 0, 555, 145};
constexpr screen_rect kInfoFirstText = {192, 41, 218, 632};

kit::KGraphic* picture(int16_t n) { return g_picture_slots[n]; }

// r moved by the origin's top-left corner.
screen_rect in_window(screen_rect origin, screen_rect r) {
  return offset_screen_rect(r, origin.top, origin.left);
}

// A piece at its own size with its top-left corner at (x, y), at the current alpha.
void piece_at(int16_t pict, screen_rect source, int x, int y) {
  draw_graphic(picture(pict), source,
               make_screen_rect(y, x, y + source.bottom - source.top, x + source.right - source.left),
               kBlitTinted, 0, 0);
}

// The piece repeated along one axis from `from` to `to` in segments of at most `segment`
// pixels ((to - from) / segment + 1 of them, the last cut to its top or left part); `at` is
// the other coordinate of the strip's top-left corner.
void strip(int16_t pict, screen_rect source, bool vertical, int from, int to, int at,
           int segment) {
  // A run of 200 in segments of 91 gives three pieces of 91, 91 and 18. An exact multiple such as
  // 182 also counts three, the last with length 0.
  const int count = (to - from) / segment + 1;
  for (int i = 0; i < count; ++i) {
    const int start = from + i * segment;
    const int length = i == count - 1 ? to - start : segment;
    // Drops the empty last piece of an exact multiple, and the negative length that results when
    // to lies before from, as in a box too small for its corners.
    if (length <= 0) continue;
    // Just the far end of the copy is cut, so segment must not exceed the length of the source or
    // the cut would take in neighbouring pieces.
    screen_rect cut = source;
    if (vertical) {
      cut.bottom = static_cast<int16_t>(source.top + length);
      piece_at(pict, cut, at, start);
    } else {
      cut.right = static_cast<int16_t>(source.left + length);
      piece_at(pict, cut, start, at);
    }
  }
}

}  // namespace

void draw_window_background(int16_t type, screen_rect origin) {
  if (type == kBackgroundSmallDialog) {
    // Source and place are both 131 x 357. The frame drawn next covers the rim: its right side
    // spans x 360 to 370, while the picture ends at 365.
    draw_graphic(picture(kBackgroundPicture), kSmallDialogPiece, in_window(origin, {7, 8, 138, 365}),
                 kBlitPlain, 0, 0);
    draw_frame_box(kFrameNoBackdrop, 1.0f, origin, {7, 8, 142, 369});
  } else if (type == kBackgroundMediumPanel) {
    draw_graphic(picture(kMediumPanelPicture), kMediumPanelPiece, in_window(origin, {0, 0, 467, 460}),
                 kBlitTinted, 0, 0);
  } else if (type == kBackgroundLargeScreen) {
    draw_graphic(picture(kBackgroundPicture), kLargeScreenPiece, in_window(origin, {0, 0, 608, 697}),
                 kBlitTinted, 0, 0);
  }
}

// The pieces reach one pixel outside the box on each side, since the near ones start at -1 and the
// far ones, 10 thick, at -9. For {7, 8, 142, 369} the corners start at y 6 and 133 and at x 7 and
// 360.
void draw_frame_box(int16_t style, float alpha, screen_rect origin, screen_rect box) {
  const screen_rect r = in_window(origin, box);
  // The backdrop comes first so that the frame covers its rim, which ends underneath the pieces on
  // all four sides. It is given an opacity of its own, separate from alpha.
  if (style >= kFrameLightBackdrop)
    fill_rect(make_screen_rect(r.top + 3, r.left + 3, r.bottom - 7, r.right - 6), 31, 31, 31,
              style == kFrameLightBackdrop ? 0.2f : 0.6f);
  set_draw_alpha(alpha);
  const int near_x = r.left - 1, far_x = r.right - 9, near_y = r.top - 1, far_y = r.bottom - 9;
  piece_at(kPiecesPicture, kFrameTopLeft, near_x, near_y);
  piece_at(kPiecesPicture, kFrameTopRight, far_x, near_y);
  piece_at(kPiecesPicture, kFrameBottomLeft, near_x, far_y);
  piece_at(kPiecesPicture, kFrameBottomRight, far_x, far_y);
  const int side = kFrameLeft.bottom - kFrameLeft.top, across = kFrameTop.right - kFrameTop.left;
  // Strips start where the near corner ends and stop where the far one begins. A box from y 7 to
  // 142 leaves 16 to 133, which is 117 pixels: one piece of 91 and one of 26.
  strip(kPiecesPicture, kFrameLeft, true, r.top + kFrameCorner - 1, r.bottom - 9, near_x, side);
  strip(kPiecesPicture, kFrameRight, true, r.top + kFrameCorner - 1, r.bottom - 9, far_x, side);
  strip(kPiecesPicture, kFrameTop, false, r.left + kFrameCorner - 1, r.right - 9, near_y, across);
  strip(kPiecesPicture, kFrameBottom, false, r.left + kFrameCorner - 1, r.right - 9, far_y, across);
  set_draw_alpha(1.0f);
}

// The bottom of bar is not used, because the height is fixed at 4.
void draw_divider_bar(float alpha, screen_rect origin, screen_rect bar) {
  const screen_rect r = in_window(origin, bar);
  set_draw_alpha(alpha);
  kit::KGraphic* pieces = picture(kPiecesPicture);
  // The 6 x 6 corner pieces squeezed to 4 pixels high.
  draw_graphic(pieces, kDividerLeft, make_screen_rect(r.top, r.left, r.top + kDividerHeight, r.left + kDividerCornerWidth),
               kBlitTinted, 0, 0);
  draw_graphic(pieces, kDividerRight,
               make_screen_rect(r.top, r.right - kDividerCornerWidth, r.top + kDividerHeight, r.right), kBlitTinted, 0, 0);
  // Fills the space between the corners: a bar from x 0 to 200 leaves 6 to 194, covered by pieces
  // of 70, 70 and 48.
  strip(kPiecesPicture, kDividerMiddle, false, r.left + kDividerCornerWidth, r.right - kDividerCornerWidth,
        r.top, kDividerMiddle.right - kDividerMiddle.left);
  set_draw_alpha(1.0f);
}

void draw_screen_border(float alpha, screen_rect origin, screen_rect area) {
  // Returns before the alpha is touched, so in this case the caller's alpha stays.
  if (g_settings.graphics_level > 0) return;
  const screen_rect r = in_window(origin, area);
  set_draw_alpha(alpha);
  // Unlike the frame box, the border stays inside its area: the far pieces end on its edge.
  const int far_x = r.right - kBorderCorner, far_y = r.bottom - kBorderCorner;
  piece_at(kPiecesPicture, kBorderTopLeft, r.left, r.top);
  piece_at(kPiecesPicture, kBorderBottomLeft, r.left, far_y);
  piece_at(kPiecesPicture, kBorderTopRight, far_x, r.top);
  piece_at(kPiecesPicture, kBorderBottomRight, far_x, far_y);
  // One length serves all four strips, because the top and bottom pieces are 91 wide as well. With
  // 13-pixel corners a height of 300 leaves 274: three pieces of 91 and one of 1.
  const int segment = kBorderLeft.bottom - kBorderLeft.top;
  strip(kPiecesPicture, kBorderLeft, true, r.top + kBorderCorner, far_y, r.left, segment);
  strip(kPiecesPicture, kBorderRight, true, r.top + kBorderCorner, far_y, far_x, segment);
  strip(kPiecesPicture, kBorderTop, false, r.left + kBorderCorner, far_x, r.top, segment);
  strip(kPiecesPicture, kBorderBottom, false, r.left + kBorderCorner, far_x, far_y, segment);
  set_draw_alpha(1.0f);
}

void draw_side_panel_picture(screen_rect origin) {
  // A reference to the slot itself, so the picture loaded below stays there and later calls skip
  // the load.
  kit::KGraphic*& side = g_picture_slots[kSidePanelPicture];
  if (side == nullptr) load_pict(side, kSidePanelPicture);
  const int x = origin.left + 21, y = origin.top + 22;
  const int height = kSidePanelPart.bottom - kSidePanelPart.top;
  // The part starts at column 0, so its right edge doubles as its width.
  draw_graphic(side, kSidePanelPart, make_screen_rect(y, x, y + height, x + kSidePanelPart.right), kBlitPlain, 0, 0);
  // The left-most column once more, one pixel further left.
  draw_graphic(side, make_screen_rect(0, 0, height, 1), make_screen_rect(y, x - 1, y + height, x), kBlitPlain, 0, 0);
}

void draw_info_page(const char* text1, const char* text2, const char* text3, const char* text4,
                    int16_t picture_number, int16_t dx, int16_t dy, screen_rect origin) {
  // The row comes before the column in this call, so dy goes into the first argument although dx
  // precedes it in the parameters.
  draw_numbered_pict(static_cast<int16_t>(origin.top + 6 + dy),
                     static_cast<int16_t>(origin.left + 21 + dx), picture_number, 1.0f);
  // Face and place are both 46 x 46, and the place has the same numbers as kTrainingOk.
  draw_graphic(picture(kButtonPicture), kOkButtonFace, in_window(origin, kOkButtonPlace),
               kBlitPlain, 0, 0);
  screen_rect where = in_window(origin, kInfoFirstText);
  for (const char* text : {text1, text2, text3, text4}) {
    draw_text_in_rect(kTextWrapped, text, 12, 3, 2, 1, where);
    // Read after the text is drawn, so the spacing is worked out anew for each one. With a height
    // of 40 the next text starts 46 lower, at 238 instead of 192 in the window.
    const int step = g_text_height + 6;
    where = make_screen_rect(where.top + step, where.left, where.bottom + step, where.right);
  }
}
