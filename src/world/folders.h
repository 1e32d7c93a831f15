// The data folder and the saved-game folders. Paths keep the game's "\" separator; the platform
// layer turns it into "/" when a file is opened.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int kDataFolderBytes = 260;
inline constexpr int kSaveRootBytes = 261;
inline constexpr int kSaveSlots = 20;

// "<current directory>\Quellan 3 Files\" (ends in "\"): scripts and the scenario data file.
extern char g_data_folder[kDataFolderBytes];
// The documents folder, else the application-data folder; empty when neither is known.
extern char g_save_root[kSaveRootBytes];
// 1 while the saved-game tree under g_save_root is usable; 0 sends saves and the settings file
// to the data folder.
extern uint8_t g_save_root_ok;

// Builds g_data_folder and g_save_root and makes the saved-game tree (start-up).
void init_folders();
// Makes "Tallowick Software", "Quellan 3 Saved Games" and Save0 .. Save19 under g_save_root, in
// that order; a folder already there counts as made. The first folder that cannot be made (or is
// a symbolic link, or anything but a folder) stops it and clears g_save_root_ok.
void create_save_folders();

// The path of a slot's file ("header", "data", "items", "journal"): inside the slot folder while
// g_save_root_ok is set, else "Save<slot><name>" directly in the data folder.
std::string save_file_path(int slot, const char* name);
// The settings file "Quellan3Settings.dat": beside the slot folders, else in the data folder.
std::string settings_file_path();
