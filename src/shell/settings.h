// The settings record: options, key bindings, medals and statistics that outlive single games,
// held in g_settings and stored whole as "Quellan3Settings.dat".
#pragma once

#include <cstdint>

#include "world/settings_record.h"

// Reads the settings file, or deletes it and sets the defaults (start-up); fields read that
// would leave the game unusable take their defaults (use_defaults_where_unusable).
void load_settings();
// An interface size outside 0..2, and a start without the screen-size dialog in a size the
// dialog never offers, take their defaults; one line on standard error names them.
void use_defaults_where_unusable(settings_record& settings);
// The defaults of a fresh settings record (the bytes +190..+401 are left as they are).
void set_default_settings(settings_record& settings);

// The file itself: beside the saved-game folders, else in the data folder.
// True when the file held exactly one record, which is then copied into settings. A missing
// file answers false quietly; a short, long or unreadable one, or anything but a file in its
// place, answers false with a line on standard error, and settings is left untouched.
bool read_settings_file(settings_record& settings);
// Sets the version to 1 and writes the record whole beside the old file, then moves it into
// place, so an interrupted write leaves the old settings. A file that cannot be made or
// written keeps the old one and the game goes on: "The settings could not be saved." and the
// file with the system's reason go to the log (and standard error); false then.
bool save_settings(settings_record& settings);
// Removes the settings file (never a folder of its name).
void delete_settings_file();

// Medal n 0..34, once per settings file and once per game: the caption, the log line and a
// write of the settings file.
void award_medal(int16_t n);
// The medals and statistics that follow from the game's flags (once per turn).
void check_medals();
