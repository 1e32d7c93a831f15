// The play-through driver: plays the real program as a player would. The game runs as main runs
// it (run_game); the driver sits in the platform's pump observer, so between frames it reads the
// game's state and puts mouse and key input on the platform's event queue. The adventure itself
// is one coroutine that the driver resumes at each pump: it clicks, then waits until the game
// shows what a player would look for, within a limit in game ticks.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace playthrough {

// How a step of the adventure ended.
enum class outcome { not_reached, passed, failed, not_playable };

struct step_record {
  const char* name;
  outcome result = outcome::not_reached;
  std::string message;  // what differed, or why the step cannot be played yet
  int ticks = 0;        // game ticks the step took
};

// The coroutine type of the adventure and of the parts it plays more than once (a fight). It
// starts suspended; the driver resumes it. A script that awaits another starts it at once and
// goes on when it ends. The object owns its coroutine.
struct script {
  struct promise_type {
    std::coroutine_handle<> caller;  // resumed when this script ends; none for the adventure
    script get_return_object() {
      return script{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct back_to_caller {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        const std::coroutine_handle<> caller = self.promise().caller;
        return caller ? caller : std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    back_to_caller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  explicit script(std::coroutine_handle<promise_type> h) : handle(h) {}
  script(script&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  script(const script&) = delete;
  script& operator=(const script&) = delete;
  script& operator=(script&&) = delete;
  ~script() {
    if (handle) handle.destroy();
  }

  // Awaiting a script plays it to its end first.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
    handle.promise().caller = caller;
    return handle;
  }
  void await_resume() const noexcept {}

  std::coroutine_handle<promise_type> handle;
};

class driver {
 public:
  // The steps in order; screenshot_dir empty: no pictures are written.
  driver(std::vector<const char*> step_names, std::string screenshot_dir);

  // Runs the program as main does, with the adventure as the player. Returns the program's
  // exit status. Played again with another script (the program started again), the steps go
  // on where the last run left them.
  int play(const script& adventure);
  const std::vector<step_record>& steps() const { return steps_; }

  // ---- Used by the adventure ----

  // Starts the next step (the one before it has passed).
  void begin_step();

  // Suspends the adventure until done() holds. When it has not held after limit_ticks game
  // ticks, the step fails with "waited N ticks for <what>" and the game's state, and the
  // adventure is never resumed.
  struct wait_awaiter {
    driver* d;
    bool await_ready() const noexcept { return false; }
    // The script that waits (the adventure or one it plays) is the one resumed.
    void await_suspend(std::coroutine_handle<> waiting) const noexcept { d->waiting_ = waiting; }
    void await_resume() const noexcept {}
  };
  wait_awaiter until(std::function<bool()> done, std::string what, int limit_ticks);
  // The same after a click at window point (x, y), given again every kRetryTicks ticks while
  // done() does not hold: a click made while a frame stalls is swallowed by the game, as a
  // player's would be, and the player clicks again.
  wait_awaiter click_until(int x, int y, std::function<bool()> done, std::string what,
                           int limit_ticks);
  static constexpr int kRetryTicks = 40;
  // Lets that many game ticks pass.
  wait_awaiter ticks(int count);

  // When ok is false the step fails with the message (what differed) and the adventure stops.
  struct check_awaiter {
    bool ok;
    bool await_ready() const noexcept { return ok; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  check_awaiter require(bool ok, const std::string& what_differed);
  // The step cannot be played yet: the adventure stops here, the step and every later one are
  // reported as not played, with the reason.
  check_awaiter not_playable(const std::string& reason);

  // Input, as the system delivers it. A click is made where the game will receive it at window
  // point (x, y) (the game moves a click 3 pixels right and down); a raw click is delivered at
  // (x, y) exactly (the screen-size dialog reads its events unmoved).
  void click(int x, int y);
  void raw_click(int x, int y);
  void press_key(int sdl_scancode);
  // A key held down until it is released (the walking keys act while held).
  void hold_key(int sdl_scancode);
  void release_key(int sdl_scancode);

  // Writes the last presented frame as <screenshot_dir>/<name>.png (when pictures were asked
  // for); the step fails when it cannot.
  bool screenshot(const char* name);

  // The line is in the message log.
  static bool logged(const std::string& line);
  // The game's state in a line, for the failure messages.
  static std::string describe_state();
  // The game ticks counted so far (the frame loop's 32 ms interface steps).
  int tick_count() const { return ticks_; }

 private:
  static void on_pump();
  void pump();
  void resume();
  void fail(const std::string& message);
  void stop_game();

  std::vector<step_record> steps_;
  int current_ = -1;
  std::string screenshot_dir_;
  std::coroutine_handle<script::promise_type> adventure_{};
  std::coroutine_handle<> waiting_{};  // the script to resume: the one that waits
  bool finished_ = false;    // the adventure ended (done, failed or stopped)
  bool quit_sent_ = false;
  // The wait in progress.
  std::function<bool()> wait_done_;
  std::function<void()> wait_retry_;  // input given again while waiting; empty: none
  int last_retry_tick_ = 0;
  std::string wait_what_;
  int wait_limit_ = 0;
  int wait_start_tick_ = 0;
  int wait_start_pump_ = 0;
  int step_start_tick_ = 0;
  // Clocks.
  int ticks_ = 0;
  int pumps_ = 0;
  int16_t last_phase_ = -1;
  int16_t swallow_seen_ = 0;
};

}  // namespace playthrough
