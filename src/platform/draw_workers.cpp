#include "platform/draw_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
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
    // Work asked for from within a part is done where it is asked for.
    const bool shared = parts > 1 && enabled_ && !in_part_;
    if (shared) start();
    if (!shared || threads_.empty()) {
      for (int i = 0; i < parts; ++i) part(i);
      return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    part_ = &part;
    parts_ = parts;
    next_ = 0;
    left_ = parts;
    failure_ = nullptr;
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    while (next_ < parts_) take_next(lock);
    // Only the parts a worker has taken are waited for: a worker that wakes late finds none left.
    finished_.wait(lock, [this] { return left_ == 0; });
    part_ = nullptr;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  void enable(bool on) { enabled_ = on; }

 private:
  // Takes the next part under the lock and does it without: the part's code is taken with its
  // number, so no part is ever called with the code of a round already over.
  // A part that throws (out of memory) ends the work: no part is begun after it, and the caller
  // rethrows it once every part taken is done.
  void take_next(std::unique_lock<std::mutex>& lock) {
    const int i = next_++;
    const std::function<void(int)>& part = *part_;
    lock.unlock();
    std::exception_ptr failure;
    in_part_ = true;
    try {
      part(i);
    } catch (...) {
      failure = std::current_exception();
    }
    in_part_ = false;
    lock.lock();
    if (failure) {
      if (!failure_) failure_ = failure;
      left_ -= parts_ - next_;
      next_ = parts_;
    }
    if (--left_ == 0) finished_.notify_all();
  }

  void start() {
    if (started_) return;
    started_ = true;
    const unsigned threads = std::min(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads);
    try {
      while (threads_.size() + 1 < threads) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Fewer workers than asked for; with none, the caller does every part.
    }
  }

  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || (part_ != nullptr && next_ < parts_); });
      if (stop_) return;
      take_next(lock);
    }
  }

  static thread_local bool in_part_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> threads_;
  bool started_ = false, stop_ = false;
  std::atomic<bool> enabled_{true};
  // The work in progress, all under mutex_: its parts, the next not yet taken, those not done.
  const std::function<void(int)>* part_ = nullptr;
  int parts_ = 0, next_ = 0, left_ = 0;
  std::exception_ptr failure_;
};

thread_local bool Workers::in_part_ = false;

Workers& workers() {
  static Workers the_workers;
  return the_workers;
}

}  // namespace

void draw_in_parts(int parts, const std::function<void(int)>& part) { workers().run(parts, part); }

void use_draw_workers(bool on) { workers().enable(on); }

}  // namespace kit::detail
