// Saved games.
#pragma once

// Deletes the two loading-screen pictures and empties their slots.
void free_loading_pictures();
