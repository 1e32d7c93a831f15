// The animation timer every character and map object carries: which animation plays, which
// frame shows and when the next frame is due. Stored whole inside the character and map-object
// records, and so inside saved games: the layout is a file format. Started and stepped here; the
// per-tick pass over the zone is the shell's (shell/anim_state.h).
#pragma once

#include <cstddef>
#include <cstdint>

// Animation types.
inline constexpr int16_t kAnimIdle = 0;
inline constexpr int16_t kAnimWalk = 1;
inline constexpr int16_t kAnimAction = 3;     // attack or casting pose, one cycle
inline constexpr int16_t kAnimDeath = 5;      // counted: ends at frame = count
inline constexpr int16_t kAnimAppear = 6;     // timed: ends at frame 15
inline constexpr int16_t kAnimHit = 7;        // counted: ends at frame = 2 x count
inline constexpr int16_t kAnimScripted = 8;   // one cycle
inline constexpr int16_t kAnimVanish = 9;     // timed: ends at frame 45
inline constexpr int16_t kAnimOneStep = 11;

// Directions of play.
inline constexpr int16_t kAnimForward = 0;
inline constexpr int16_t kAnimForwardBack = 1;  // the counter runs to twice the count
inline constexpr int16_t kAnimBackward = 2;

inline constexpr int16_t kIdleFrames = 1000;
inline constexpr int32_t kIdleStepMs = 120;

struct anim_state {
  int16_t type;
  int16_t done;  // 1 once a one-cycle or one-step animation has ended
  int16_t frame;
  int16_t direction;
  int16_t count;
  int16_t hold;  // above 0: does not advance (walking interrupted mid-step)
  int16_t held_frame;
  int16_t held_count;
  int16_t pose;  // the pose row of the sprite template
  uint8_t pad_18[2];
  uint32_t start;  // g_now_ms at the start
  int32_t step;    // milliseconds per frame
  uint32_t next;   // clock time of the next frame
};
static_assert(sizeof(anim_state) == 32);
static_assert(offsetof(anim_state, hold) == 10);
static_assert(offsetof(anim_state, pose) == 16);
static_assert(offsetof(anim_state, start) == 20);
static_assert(offsetof(anim_state, step) == 24);
static_assert(offsetof(anim_state, next) == 28);

// Starts an animation now. Interrupting a walk mid-step holds the walk's frame.
void start_anim(anim_state& anim, int16_t type, int16_t count, int16_t pose, int16_t direction,
                int32_t step_ms);
// Idle: 1000 frames of 120 ms.
void reset_anim(anim_state& anim);
// Advances the animation when its next frame is due; true when the animation has ended (for
// the one-cycle and one-step types done is set too). A held animation never advances.
bool step_anim(anim_state& anim);
