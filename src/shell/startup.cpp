#include "shell/startup.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/display_dialog.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/settings.h"
#include "shell/shell_feedback.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "ui/screen_layout.h"
#include "ui/screens.h"
#include "ui/text_draw.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "world/fatal_error.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/session_state.h"
#include "world/utilities.h"

screen_rect g_window_inner_rect = {0, 0, 0, 0};
kit::KGraphic* g_shape_graphic = nullptr;
kit::DisplayMode g_display_modes[kMaxDisplayModes];
int16_t g_display_mode_count = 0;
int16_t g_kit_refresh_rate = 0;

namespace {

constexpr int kMinWidth = 1000;
constexpr int kMinHeight = 590;
constexpr int kDesktopMarginX = 100;
constexpr int kDesktopMarginY = 80;
constexpr int16_t kGlyphSheetPicture = 290;

bool already_listed(int width, int height) {
  for (int i = 0; i < g_display_mode_count; ++i)
    if (g_display_modes[i].width == width && g_display_modes[i].height == height) return true;
  return false;
}

bool usable_mode(const kit::DisplayMode& mode, int bits) {
  return mode.bits == bits && mode.width >= kSmallestModeWidth && mode.height >= kSmallestModeHeight;
}

// Without its data folder the game could only show a black window: the folder looked for is
// named, with how to make it.
void check_data_folder() {
  std::string why;
  switch (kit::folder_access(g_data_folder, why)) {
    case kit::FolderAccess::kReadable:
      return;
    case kit::FolderAccess::kMissing:
      fatal_file_error("there is no data folder", g_data_folder,
                       "the game reads \"Quellan 3 Files\" from the folder it is started in; "
                       "\"make build\" makes it in build/release/");
      return;
    case kit::FolderAccess::kUnreadable:
      fatal_file_error("cannot read the data folder", g_data_folder, why);
      return;
  }
}

// Decoding pictures is most of start-up: those the first title frame needs (the interface's,
// the title's and the glyph sheet) are decoded side by side while the window opens.
void decode_start_picts_ahead() {
  std::vector<int16_t> numbers = interface_pict_numbers();
  const std::span<const int16_t> title = title_pict_numbers();
  numbers.insert(numbers.end(), title.begin(), title.end());
  numbers.push_back(kGlyphSheetPicture);
  decode_picts_ahead(numbers);
}

void shut_down() {
  kit::show_system_pointer(true);
  shutdown_sounds();
  save_settings(g_settings);
}

}  // namespace

window_size game_window_size(deliverable which, int stored_width, int stored_height,
                             bool windowed, int desktop_width, int desktop_height) {
  if (which == kDeliverableDirectX)
    return {std::max(desktop_width - kDesktopMarginX, kMinWidth),
            std::max(desktop_height - kDesktopMarginY, kMinHeight)};
  if (!windowed) return {stored_width, stored_height};
  // The minimums win over the desktop limits.
  const int width = std::min(stored_width, desktop_width - kDesktopMarginX);
  const int height = std::min(stored_height, desktop_height - kDesktopMarginY);
  return {std::max(width, kMinWidth), std::max(height, kMinHeight)};
}

bool list_display_modes(int bits) {
  g_display_mode_count = 0;
  const kit::DisplayMode current = current_display_mode_for_dialog();
  g_kit_refresh_rate = static_cast<int16_t>(current.refresh);
  if (usable_mode(current, bits)) g_display_modes[g_display_mode_count++] = current;
  kit::DisplayMode mode;
  for (int index = 0; enum_display_mode_for_dialog(index, mode); ++index) {
    if (g_display_mode_count >= kMaxDisplayModes) break;
    if (usable_mode(mode, bits) && !already_listed(mode.width, mode.height))
      g_display_modes[g_display_mode_count++] = mode;
  }
  return g_display_mode_count > 0;
}

void set_window_title(const char*) { kit::window()->set_title(kWindowTitle); }

bool open_kit_window(int width, int height, int /*bits: every window is 32-bit*/, bool windowed,
                     const char* title) {
  kit::KWindow* window = kit::window();
  if (!window->open(width, height, windowed, "Quellan 3", g_deliverable == kDeliverableDirectX))
    return false;
  set_window_title(title);
  return true;
}

void open_game_window() {
  if (g_deliverable == kDeliverableDirectX)
    g_settings.windowed = 1;
  else if (g_settings.always_start_in_mode == 0)
    choose_display_mode();
  if (g_quit_flag) return;

  kit::KWindow* window = kit::window();
  const window_size size =
      game_window_size(g_deliverable, g_settings.screen_width, g_settings.screen_height,
                       g_settings.windowed != 0, window->desktop_width(), window->desktop_height());
  if (!open_kit_window(size.width, size.height, 32, g_settings.windowed != 0, kWindowTitle)) {
    fatal_error(kit::last_error());  // no window, no game
    return;
  }
  window->set_view(0, 0, true);
  window->present();  // an empty black frame
  window->set_event_handler(handle_window_event);
  kit::show_system_pointer(false);  // the game draws its own pointer

  const int width = window->width();
  const int height = window->height();
  g_window_rect = {0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
  g_window_inner_rect = {5, 5, static_cast<int16_t>(height - 5), static_cast<int16_t>(width - 5)};
  layout_game_area();

  const size_t pick_bytes = static_cast<size_t>(height / 2 + 1) * (width / 2 + 1) * 8 + 10;
  delete[] g_pick_buffer;  // a window opened again measures its own
  g_pick_buffer = new (std::nothrow) uint8_t[pick_bytes]();
  if (g_pick_buffer == nullptr) fatal_error("not enough memory for the map's pick buffer");
}

void init_game() {
  g_quit_flag = 0;
  g_loop_running = 1;
  init_timer_guards();
  init_trig_tables();
  init_message_log();
  init_action_bar_rects();
  init_screen_layouts();
  clear_graphic_sheet_cache();
  load_interface_picts();
  enter_title_screen();
  if (g_font_sheet == nullptr) load_pict(g_font_sheet, kGlyphSheetPicture);
  g_shape_graphic = new kit::KGraphic();
  g_now_ms = kit::get_milliseconds();
}

namespace {

[[noreturn]] void end_without_memory() {
  kit::report_problem("not enough memory; the game cannot go on");
  std::_Exit(1);
}

// An exception that meets a frame it cannot pass (a callback of the platform's C library) ends
// in std::terminate: lack of memory still ends as it does everywhere else.
[[noreturn]] void on_terminate() {
  if (std::exception_ptr thrown = std::current_exception()) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
      end_without_memory();
    } catch (...) {
    }
  }
  std::abort();
}

int run_whole_game() {
  if (!kit::init()) {  // no display: nothing can be shown
    fatal_error(kit::last_error());
    return exit_status();
  }

  // What one game owns starts as the program holds it now; the way back to the title puts it
  // back to this.
  session_state::remember_start();
  const uint32_t ticks = kit::system_tick_count();
  kit::srand_classic(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(ticks & 0xFFFF))));
  // The script pointer tables start empty as static storage; nothing else holds a script yet.
  init_window_slots();
  init_folders();
  check_data_folder();
  load_settings();
  if (g_quit_flag) {
    kit::shutdown();
    return exit_status();
  }
  decode_start_picts_ahead();
  open_game_window();
  if (g_quit_flag) {
    kit::shutdown();
    return exit_status();
  }
  init_game();
  kit::end_pictures_ahead();  // what start-up did not load is not kept
  init_sounds();

  // Every return of the frame loop re-enters it (which re-bases the timers) until a quit.
  kit::KWindow* window = kit::window();
  do {
    run_frame_loop();
  } while (!g_quit_flag && !window->quit_requested());

  shut_down();
  kit::shutdown();
  return exit_status();  // 1 after a fatal condition during play
}

}  // namespace

int run_ending_cleanly_without_memory(int (*body)()) {
  std::set_terminate(on_terminate);
  try {
    return body();
  } catch (const std::bad_alloc&) {
    end_without_memory();
  }
}

int run_game(deliverable which, int, char**) {
  g_deliverable = which;
  install_shell_feedback();
  return run_ending_cleanly_without_memory(run_whole_game);
}

KEEP_LOADED_STATE(g_window_inner_rect, g_display_modes, g_display_mode_count, g_kit_refresh_rate);
// The canvas of lines and points exists only once the game has started; a frame drawn before
// draws no shapes.
KEEP_LOADED_OWNED(g_shape_graphic);
