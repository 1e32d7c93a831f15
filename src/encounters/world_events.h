// The story's clock: what changes each turn because time passed or chance struck, not because
// of where the party stands.
#pragma once

// Once per town turn, outdoor turn and combat round: the medal check, the story countdowns, the
// chapters opened by the day, the invasion countdown (which can end the game), the fading
// blessing, illnesses and the carried curiosities, rewards that waited for a town, the town
// vehicles, the mirthwort habit and the holiday visions. Some of these open the
// special-encounter window and return when the player has closed it.
void run_world_events();
