// The saved game's thumbnail: the shell reads the last drawn frame and hands the picture to the
// saved-game writer in g_save_header.
#pragma once

// The game area of the last drawn frame, scaled to 256 x 192, into g_save_header's thumbnail
// (black in the DirectX program).
void capture_save_thumbnail();
