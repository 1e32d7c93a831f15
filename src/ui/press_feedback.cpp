/*
 * Gives buttons one shared way to play their click sound.
 */
#include "ui/press_feedback.h"

#include "shell/sound.h"

void press_feedback(int16_t sound) {
  if (sound >= 0) play_sound(sound, 255);
}
