#include "platform/draw_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kit::detail {

namespace {

// More threads than this gain little on one frame and take cores from the rest of the machine.
constexpr unsigned kMaxThreads = 4;

class Workers {
 public:
  ~Workers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void run(int parts, const std::function<void(int)>& part) {
    if (parts > 1 && enabled_ && !on_worker_) start();
    if (parts <= 1 || threads_.empty() || !enabled_ || on_worker_) {
      for (int i = 0; i < parts; ++i) part(i);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      part_ = &part;
      parts_ = parts;
      next_ = 0;
      left_ = parts;
      ++round_;
    }
    wake_.notify_all();
    const int done = take_parts(part, parts);
    std::unique_lock<std::mutex> lock(mutex_);
    left_ -= done;
    // A worker still holding this round's part could otherwise take a part of the next round.
    finished_.wait(lock, [this] { return left_ == 0 && busy_ == 0; });
    part_ = nullptr;
  }

  void enable(bool on) { enabled_ = on; }

 private:
  // The next parts not yet begun, until none is left: how many this thread drew.
  int take_parts(const std::function<void(int)>& part, int parts) {
    int done = 0;
    for (int i = next_++; i < parts; i = next_++) {
      part(i);
      ++done;
    }
    return done;
  }

  void start() {
    if (started_) return;
    started_ = true;
    const unsigned threads = std::min(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads);
    try {
      while (threads_.size() + 1 < threads) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Fewer workers than asked for; with none, the caller draws every part.
    }
  }

  void work() {
    on_worker_ = true;
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
      const std::function<void(int)>* part = part_;
      const int parts = parts_;
      if (part == nullptr) continue;
      ++busy_;
      lock.unlock();
      const int done = take_parts(*part, parts);
      lock.lock();
      left_ -= done;
      --busy_;
      if (left_ == 0 && busy_ == 0) finished_.notify_all();
    }
  }

  static thread_local bool on_worker_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> threads_;
  bool started_ = false, stop_ = false;
  std::atomic<bool> enabled_{true};
  // The round in progress, under mutex_ (next_ is taken without it).
  const std::function<void(int)>* part_ = nullptr;
  int parts_ = 0, left_ = 0;
  int busy_ = 0;  // workers between taking the round's part and giving back their count
  uint64_t round_ = 0;
  std::atomic<int> next_{0};
};

thread_local bool Workers::on_worker_ = false;

Workers& workers() {
  static Workers the_workers;
  return the_workers;
}

}  // namespace

void draw_in_parts(int parts, const std::function<void(int)>& part) { workers().run(parts, part); }

void use_draw_workers(bool on) { workers().enable(on); }

}  // namespace kit::detail
