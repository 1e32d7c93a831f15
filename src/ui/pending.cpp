// Stand-ins for user-interface pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/sound.h"
#include "ui/screens.h"
#include "ui/text_field.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/pictures.h"

// ---- ui/screens.h ----

int32_t g_pressed_point_x = -1;
int32_t g_pressed_point_y = -1;
int16_t g_pressed_target_phase = 0;
// Missing: the buttons that set the pressed highlight; its state and test live here until then.
bool pressed_highlight_pending() {
  return !((g_pressed_point_x >> 16) == -1 && (g_pressed_point_y >> 16) == -1);
}
void clear_pressed_highlight() {
  g_pressed_point_x = -1;
  g_pressed_point_y = -1;
}
// Missing: close how many dialog.
void close_how_many_dialog() {}
// Missing: this screen; nothing opens.
void open_settings_window(int16_t) {}
// Missing: this screen; nothing opens.
void open_medals_screen() {}
// Missing: this screen; nothing opens.
void open_picture_pages(int16_t, int16_t) {}
// Missing: bind pressed key.
void bind_pressed_key(int16_t) {}
// Missing: drawing this window.
void draw_medals_screen(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_medals_screen(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_picture_pages(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_picture_pages(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_settings_window(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_settings_window(int16_t, int16_t, int16_t) {}
