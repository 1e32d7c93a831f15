// State that can be put back as the program started it. Every file that keeps mutable state
// lists it once, beside its definitions, with KEEP_SESSION_STATE (what one game owns: the
// party, the zone, the fight, the open screens), KEEP_LOADED_STATE (what is read from the
// data folder and the home folder: definitions, scenario, texts, settings, folders) or
// KEEP_RUN_STATE (what belongs to this run of the program rather than to one game: which
// program runs, whether the loop runs, the intro and the title music once played, the display
// toggles). What none lists is the machine's: the window, sounds and tables computed once.
// Pictures read from the data folder are KEEP_LOADED_OWNED: freed, to be read again.
//
// reset_session() puts the session's state back (the game does so on its way back to the
// title); reset_loaded_state() forgets what was read, so that the next use reads it again;
// reset_run_state() puts back the run's. A test starts with all three. The values put back are
// those the program holds when it starts, before its start-up code reads or plays anything
// (session_state::remember_start()); state that start-up code sets up gives a reset of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace session_state {

enum class kind { session, loaded, run };

// Puts the object back, at each reset of its kind, to the bytes it holds when the program has
// started (remember_start() or the first reset, whichever comes first: after the static
// initialisers of every file, so the tables another file fills before main are taken filled).
void keep_bytes(kind which, void* object, std::size_t size);
// The same for a value a byte copy cannot carry (a string, a container): `take` copies it at
// the start, `put_back` assigns the copy.
void keep_value(kind which, std::function<void()> take, std::function<void()> put_back);
// A reset of its own, for state a copy cannot put back (owned memory).
void keep_reset(kind which, std::function<void()> reset);

template <class T>
void keep(kind which, T& object) {
  if constexpr (std::is_array_v<T>) {
    static_assert(!std::is_pointer_v<std::remove_all_extents_t<T>>,
                  "pointers may own memory: give them a reset of their own (keep_reset)");
  }
  static_assert(!std::is_pointer_v<T>,
                "a pointer may own memory: give it a reset of its own (keep_reset)");
  if constexpr (std::is_trivially_copyable_v<T>) {
    keep_bytes(which, &object, sizeof(T));
  } else if constexpr (std::is_array_v<T>) {
    for (auto& element : object) keep(which, element);
  } else {
    auto start = std::make_shared<T>();
    keep_value(which, [&object, start] { *start = object; }, [&object, start] { object = *start; });
  }
}

// Memory a pointer owns (a picture read from the data folder): deleted and the pointer emptied
// at each reset of the kind, so the next use reads it again.
template <class T>
void keep_owned(kind which, T*& pointer) {
  keep_reset(which, [&pointer] {
    delete pointer;
    pointer = nullptr;
  });
}
template <class T, std::size_t N>
void keep_owned(kind which, T* (&pointers)[N]) {
  for (T*& pointer : pointers) keep_owned(which, pointer);
}

struct owned_registration {
  template <class... T>
  explicit owned_registration(kind which, T&... pointers) {
    (keep_owned(which, pointers), ...);
  }
};

// One object per file, defined after the state it names.
struct registration {
  template <class... T>
  explicit registration(kind which, T&... objects) {
    (keep(which, objects), ...);
  }
  registration(kind which, std::function<void()> reset) { keep_reset(which, std::move(reset)); }
};

// Takes the start values now (once; later calls do nothing).
void remember_start();
void reset(kind which);

}  // namespace session_state

#define QUELLAN_STATE_CAT2(a, b) a##b
#define QUELLAN_STATE_CAT(a, b) QUELLAN_STATE_CAT2(a, b)
#define KEEP_SESSION_STATE(...)                                                        \
  static const session_state::registration QUELLAN_STATE_CAT(g_kept_state_, __LINE__) { \
    session_state::kind::session, __VA_ARGS__                                          \
  }
#define KEEP_LOADED_STATE(...)                                                         \
  static const session_state::registration QUELLAN_STATE_CAT(g_kept_state_, __LINE__) { \
    session_state::kind::loaded, __VA_ARGS__                                           \
  }

#define KEEP_RUN_STATE(...)                                                            \
  static const session_state::registration QUELLAN_STATE_CAT(g_kept_state_, __LINE__) { \
    session_state::kind::run, __VA_ARGS__                                              \
  }

#define KEEP_LOADED_OWNED(...)                                                              \
  static const session_state::owned_registration QUELLAN_STATE_CAT(g_kept_state_, __LINE__) { \
    session_state::kind::loaded, __VA_ARGS__                                                \
  }

// Everything one game owns, back to the program's start: new game, a loaded game and the
// title begin here, and so does every test.
void reset_session();
// Forgets what was read from the data and home folders (definitions, scenario, texts,
// scripts, settings, folders), so that the next use reads it again.
void reset_loaded_state();
// What belongs to the run of the program, back to its start: between tests only.
void reset_run_state();
