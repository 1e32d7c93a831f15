/*
 * Plays a scripted adventure inside the running game. The script is a coroutine: play hands
 * control to run_game, and the pump observer calls back into the driver, which resumes the script
 * once the condition it waits for holds. While it runs, the script injects input and sets its next
 * wait; one wait is pending at a time, limited both in game ticks and in pumps. Finishing, failing
 * and being not playable all set finished_, and from then on each pump asks the game to stop until
 * run_game returns.
 */
#include "playthrough/driver.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "platform/platform.h"
#include "rules/combat_rounds.h"
#include "shell/display_dialog.h"
#include "shell/frame_loop.h"
#include "shell/map_clicks.h"
#include "shell/startup.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace playthrough {

namespace {

driver* g_active_driver = nullptr;

// A wait that outlives this many pumps per allowed tick has stopped ticking (a loop that draws
// no frames): it fails too, instead of hanging.
constexpr int kPumpsPerTickLimit = 40;
// Added once per wait so that short ones have room: a limit of 2 ticks allows 40 * 2 + 400 = 480
// pumps.
constexpr int kPumpSlack = 400;

// The generator is seeded with a fixed value as the game starts, so wandering groups, fights
// and loot come the same way in every run.
constexpr unsigned kSeed = 1;

const char* mode_name(int16_t mode) {
  switch (mode) {
    case kModeTitle: return "title";
    case kModeOutdoors: return "outdoors";
    case kModeTown: return "town";
    case kModeCombat: return "combat";
    default: return "unknown";
  }
}

bool display_dialog_shown() {
  return kit::window()->width() == kDialogWidth && kit::window()->height() == kDialogHeight;
}

}  // namespace

driver::driver(std::vector<const char*> step_names, std::string screenshot_dir)
    : screenshot_dir_(std::move(screenshot_dir)) {
  for (const char* name : step_names) steps_.push_back(step_record{name, outcome::not_reached, {}, 0});
}

int driver::play(const script& adventure) {
  // A later run (the program started again) goes on with the next step, on a fresh clock.
  finished_ = false;
  quit_sent_ = false;
  wait_done_ = nullptr;
  wait_retry_ = nullptr;
  // Zero makes the next pump the first of its run, the one that seeds the generator and starts the
  // script.
  pumps_ = 0;
  last_phase_ = -1;
  adventure_ = adventure.handle;
  waiting_ = adventure_;
  g_active_driver = this;
  kit::set_pump_observer(&driver::on_pump);
  // The game's time passes only as it waits, so the steps play out the same however fast or
  // busy the machine is.
  kit::use_manual_clock(true);
  const int status = run_game(kDeliverableGL, 0, nullptr);
  kit::use_manual_clock(false);
  kit::set_pump_observer(nullptr);
  g_active_driver = nullptr;
  if (!finished_ && current_ >= 0 && steps_[current_].result == outcome::not_reached) {
    steps_[current_].result = outcome::failed;
    steps_[current_].message =
        "the program ended during the step (exit status " + std::to_string(status) + ")";
  }
  adventure_ = {};
  waiting_ = {};
  return status;
}

void driver::on_pump() {
  if (g_active_driver) g_active_driver->pump();
}

void driver::pump() {
  ++pumps_;
  // A tick is a change of the animation phase, so further pumps within one phase add nothing.
  if (g_anim_phase != last_phase_) {
    if (last_phase_ != -1) ++ticks_;
    last_phase_ = g_anim_phase;
  }
  if (finished_) {
    // Asked again at each pump, since the screen-size dialog may come up only after the first
    // request.
    stop_game();
    return;
  }
  if (pumps_ == 1) {
    kit::srand_classic(kSeed);
    resume();
    return;
  }
  if (!wait_done_) return;
  if (wait_done_()) {
    // Cleared before resuming, because the script may set its next wait during resume and clearing
    // afterwards would wipe it.
    wait_done_ = nullptr;
    resume();
    return;
  }
  const int waited = ticks_ - wait_start_tick_;
  if (wait_retry_ && ticks_ - last_retry_tick_ >= kRetryTicks) {
    last_retry_tick_ = ticks_;
    wait_retry_();
  }
  // Tested after the condition, so a wait fulfilled in its last tick still passes. With a limit of
  // 20 it fails at 21 ticks, or at the 1201st pump if the ticks have stalled. The script is not
  // resumed after a failure.
  if (waited > wait_limit_ ||
      pumps_ - wait_start_pump_ > kPumpsPerTickLimit * wait_limit_ + kPumpSlack) {
    std::ostringstream out;
    out << "waited " << waited << " game ticks (limit " << wait_limit_ << ") for " << wait_what_;
    wait_done_ = nullptr;
    fail(out.str());
  }
}

void driver::resume() {
  waiting_.resume();
  // The last step has no begin_step after it, so it passes here when the script returns. finished_
  // is tested because the script may have failed while it was resumed.
  if (adventure_.done() && !finished_) {
    if (current_ >= 0 && steps_[current_].result == outcome::not_reached) {
      steps_[current_].result = outcome::passed;
      steps_[current_].ticks = ticks_ - step_start_tick_;
    }
    finished_ = true;
    stop_game();
  }
}

// Starting a step is what passes the one before it, unless that one already has a result.
void driver::begin_step() {
  if (current_ >= 0 && steps_[current_].result == outcome::not_reached) {
    steps_[current_].result = outcome::passed;
    steps_[current_].ticks = ticks_ - step_start_tick_;
  }
  ++current_;
  step_start_tick_ = ticks_;
}

driver::wait_awaiter driver::until(std::function<bool()> done, std::string what,
                                   int limit_ticks) {
  wait_done_ = std::move(done);
  // Otherwise the clicks of an earlier click_until would go on during this wait.
  wait_retry_ = nullptr;
  wait_what_ = std::move(what);
  wait_limit_ = limit_ticks;
  wait_start_tick_ = ticks_;
  wait_start_pump_ = pumps_;
  return {this};
}

driver::wait_awaiter driver::click_until(int x, int y, std::function<bool()> done,
                                         std::string what, int limit_ticks) {
  click(x, y);
  wait_awaiter waiting = until(std::move(done), std::move(what), limit_ticks);
  // Set after until, which clears it; pump then repeats the click, at least kRetryTicks apart,
  // while the condition is false.
  wait_retry_ = [this, x, y] { click(x, y); };
  last_retry_tick_ = ticks_;
  return waiting;
}

driver::wait_awaiter driver::ticks(int count) {
  const int end = ticks_ + count;
  // From tick 10, ticks(3) ends at 13 with 3 waited, inside its limit of 4, so only the pump limit
  // can fail it.
  return until([this, end] { return ticks_ >= end; }, std::to_string(count) + " ticks to pass",
               count + 1);
}

driver::check_awaiter driver::require(bool ok, const std::string& what_differed) {
  if (!ok) fail(what_differed);
  return {ok};
}

driver::check_awaiter driver::not_playable(const std::string& reason) {
  if (current_ >= 0 && current_ < static_cast<int>(steps_.size())) {
    steps_[current_].result = outcome::not_playable;
    steps_[current_].message = reason;
  }
  finished_ = true;
  stop_game();
  return {false};
}

void driver::fail(const std::string& message) {
  if (current_ >= 0 && current_ < static_cast<int>(steps_.size())) {
    steps_[current_].result = outcome::failed;
    steps_[current_].message = message + "\n      the game: " + describe_state();
    steps_[current_].ticks = ticks_ - step_start_tick_;
  }
  finished_ = true;
  stop_game();
}

void driver::stop_game() {
  // The frame loop and its nested runs end at their next test of the flag; the screen-size
  // dialog ends when its window is closed.
  g_quit_flag = 1;
  g_loop_running = 0;
  // Once finished, every pump comes through here, so quit_sent_ keeps a run to one injected quit.
  if (display_dialog_shown() && !quit_sent_) {
    quit_sent_ = true;
    kit::inject_quit();
  }
}

void driver::click(int x, int y) {
  // After a stalled frame the game swallows the next press; a release far from the last press
  // ends that without clicking anything, as a player's first, lost click would.
  if (g_swallow_click) {
    // 100 pixels up or down, whichever way has room: a press at y 250 is released at 150, one at
    // 120 at 220.
    const int away = g_press_pos.y > 200 ? g_press_pos.y - 100 : g_press_pos.y + 100;
    kit::inject_motion(g_press_pos.x, away);
    kit::inject_button(1, false, g_press_pos.x, away);
  }
  // Callers give a position 3 pixels right of and below the point that is hit: click(100, 50)
  // presses at (97, 47).
  raw_click(x - 3, y - 3);
}

void driver::raw_click(int x, int y) {
  kit::inject_motion(x, y);
  kit::inject_button(1, true, x, y);
  kit::inject_button(1, false, x, y);
}

void driver::press_key(int sdl_scancode) {
  kit::inject_key(sdl_scancode, true);
  kit::inject_key(sdl_scancode, false);
}

void driver::hold_key(int sdl_scancode) { kit::inject_key(sdl_scancode, true); }

void driver::release_key(int sdl_scancode) { kit::inject_key(sdl_scancode, false); }

// Without a directory no picture is taken, which counts as success. When this returns false, fail
// has already ended the run.
bool driver::screenshot(const char* name) {
  if (screenshot_dir_.empty()) return true;
  std::vector<uint32_t> frame;
  kit::KWindow* window = kit::window();
  if (!window->read_frame(frame)) {
    fail(std::string("no frame to take the picture \"") + name + "\" from");
    return false;
  }
  kit::Image image;
  image.w = window->width();
  image.h = window->height();
  image.rgba.resize(frame.size() * 4);
  for (size_t i = 0; i < frame.size(); ++i) {
    image.rgba[4 * i] = static_cast<uint8_t>(frame[i] >> 16);
    image.rgba[4 * i + 1] = static_cast<uint8_t>(frame[i] >> 8);
    image.rgba[4 * i + 2] = static_cast<uint8_t>(frame[i]);
    image.rgba[4 * i + 3] = 255;
  }
  std::vector<uint8_t> png;
  const std::string path = screenshot_dir_ + "/" + name + ".png";
  FILE* file = kit::encode_png(image, png) ? std::fopen(path.c_str(), "wb") : nullptr;
  const bool written = file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Buffered data may be written only at the close, so its result counts as part of the write.
  if (file != nullptr && std::fclose(file) != 0) {
    fail("cannot write " + path);
    return false;
  }
  if (!written) {
    fail("cannot write " + path);
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}

// Matches a whole line exactly, and only among the lines the log still holds, since the ring
// reuses its slots.
bool driver::logged(const std::string& line) {
  for (const char* logged_line : g_log_lines)
    if (line == logged_line) return true;
  return false;
}

std::string driver::describe_state() {
  std::ostringstream out;
  out << "mode " << mode_name(g_game_mode) << ", UI state " << g_ui_state;
  if (g_game_mode != kModeTitle) {
    out << ", zone " << g_party.cur_zone << " level " << g_party.cur_level;
    if (g_active_char >= 0 && g_active_char < kCharSlots) {
      const pos_record& pos = g_chars[g_active_char].pos;
      out << ", active character " << g_active_char << " on square (" << pos.tile_x << ", "
          << pos.tile_y << ") level " << pos.level;
    }
    out << ", outdoor square (" << g_party.outdoor_loc.x << ", " << g_party.outdoor_loc.y
        << "), coins " << g_party.coins;
  }
  if (g_game_mode == kModeCombat) {
    out << ", the turn of slot " << g_cur_actor;
    if (g_cur_actor >= 0 && g_cur_actor < kCharSlots)
      out << " (" << g_chars[g_cur_actor].name << ", " << g_chars[g_cur_actor].action_points
          << " action points)";
    if (game_is_busy()) out << ", busy";
  }
  // The last lines of the message log, oldest first.
  const char* sep = "; the log ends: ";
  for (int back = 6; back >= 1; --back) {
    // g_log_next is the slot after the newest line. Adding kLogLines keeps the index from going
    // negative near the ring's start, as with g_log_next 2 and back 6.
    const char* line = g_log_lines[(g_log_next + kLogLines - back) % kLogLines];
    if (line[0] == 0) continue;
    out << sep << '"' << line << '"';
    sep = ", ";
  }
  return out.str();
}

}  // namespace playthrough
