// Timed world events.
#pragma once

// The per-turn world events (medal check, timed texts, fading blessings, waiting rewards...).
void run_world_events();
