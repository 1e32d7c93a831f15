// Timed world events and jobs.
#pragma once

// The per-turn world events (medal check, timed texts, fading blessings, waiting rewards...).
void run_world_events();
// Once per new day: counts down the party's jobs and rolls new job offers.
void update_jobs_daily();
