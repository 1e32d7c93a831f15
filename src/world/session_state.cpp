/*
 * Holds, for each of three kinds of state, lists of what to put back, and puts it back on request.
 * Registrations only append to these lists. The first reset, or an earlier remember_start(),
 * copies the present values of all three kinds together; a reset then runs the resets of its kind,
 * copies the bytes back and calls the put_back functions. Bytes have to be registered before that
 * copy, since an entry added later holds no start value.
 */
#include "world/session_state.h"

#include <cstring>
#include <vector>

namespace session_state {

namespace {

struct kept_bytes {
  void* object;
  std::size_t size;
  std::unique_ptr<unsigned char[]> start;
};

struct kept_value {
  std::function<void()> take;
  std::function<void()> put_back;
};

struct kept {
  std::vector<kept_bytes> bytes;
  std::vector<kept_value> values;
  std::vector<std::function<void()>> resets;
};

// Built on first use: the registrations run during start-up, in no set order between files.
kept& kept_of(kind which) {
  static kept session;
  static kept loaded;
  static kept run;
  return which == kind::session ? session : which == kind::loaded ? loaded : run;
}

// Shared by the three kinds, so the first reset of one kind also fixes the start values of the
// other two.
bool g_start_taken = false;

void take_start(kept& state) {
  for (kept_bytes& entry : state.bytes) {
    entry.start = std::make_unique<unsigned char[]>(entry.size);
    std::memcpy(entry.start.get(), entry.object, entry.size);
  }
  for (const kept_value& value : state.values) value.take();
}

}  // namespace

void keep_bytes(kind which, void* object, std::size_t size) {
  kept_of(which).bytes.push_back({object, size, nullptr});
}

void keep_value(kind which, std::function<void()> take, std::function<void()> put_back) {
  kept_of(which).values.push_back({std::move(take), std::move(put_back)});
}

void keep_reset(kind which, std::function<void()> reset) {
  kept_of(which).resets.push_back(std::move(reset));
}

void remember_start() {
  if (g_start_taken) return;
  g_start_taken = true;
  take_start(kept_of(kind::session));
  take_start(kept_of(kind::loaded));
  take_start(kept_of(kind::run));
}

void reset(kind which) {
  // Without this a reset that comes first would copy from start pointers that are still null.
  remember_start();
  kept& state = kept_of(which);
  // The resets first: one that frees owned memory may read the state it frees.
  for (const auto& reset : state.resets) reset();
  for (const kept_bytes& entry : state.bytes) std::memcpy(entry.object, entry.start.get(), entry.size);
  for (const kept_value& value : state.values) value.put_back();
}

}  // namespace session_state

void reset_session() { session_state::reset(session_state::kind::session); }

void reset_loaded_state() { session_state::reset(session_state::kind::loaded); }

void reset_run_state() { session_state::reset(session_state::kind::run); }
