// The one boundary between the game and the machine: window, pictures, sound, input, clock,
// files. Everything here keeps the names of the game kit the game was written for (KWindow,
// KGraphic, the event record), so the game code reads the same. No other file includes SDL.
//
// Every operation is called on the game's one thread. Failures never throw: each entry says
// what it returns or does when it cannot do its job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kit {

// ---------------------------------------------------------------------------------------------
// Process, clock and C-runtime stand-ins
// ---------------------------------------------------------------------------------------------

// Starts SDL's video, audio and event parts and the kit clock. Only a video driver that shows
// the window to a person is used (never SDL's invisible offscreen or dummy ones) unless
// SDL_VIDEODRIVER names one on purpose; false when there is none (last_error() says why:
// "there is no display to show the window on ..."). Sound starts only through a sound server
// or card that is there (or the drivers SDL_AUDIODRIVER names); without one every sound is
// silent, and the audio libraries print nothing and write no files. Safe to call twice.
bool init();
// Frees sounds, the window and SDL. Safe to call when init failed or was never called.
void shutdown();

// Milliseconds since init(), unsigned 32 bits; wraps like the original's clock.
uint32_t get_milliseconds();
// The system tick count (milliseconds since some point in the past); seeds the generator.
uint32_t system_tick_count();
// Sleeps the thread for n milliseconds (used by the program's short pauses and tests).
void sleep_ms(uint32_t n);
// Lets the desktop know the program is alive during a long busy wait; delivers nothing.
void pump_os_queue();

// Why the last failed init() or KWindow::open() failed, in a few words; "" when neither did.
const char* last_error();
// Writes "<program name>: <text>" as one line on standard error: the one channel for what the
// program cannot show in its window (no display, a fatal condition, a damaged picture file).
// The codec and audio libraries' own messages never reach standard error.
void report_problem(const std::string& text);

// The game's one random generator: the classic C library sequence (seed x 214013 + 2531011,
// result bits 16..30), values 0..32767.
void srand_classic(uint32_t seed);
int rand_classic();

struct LocalTime {
  int16_t day, month, year, hour, minute;  // month 1..12, year like 2026
};
LocalTime get_local_time();

// ---------------------------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------------------------

// bits is bytes-per-pixel x 8, so an X11 "24-bit" RGB888 mode reports 32 as Windows would.
struct DisplayMode {
  int width = 0, height = 0, bits = 0, refresh = 0;
};
// The desktop's current mode; {1280, 800, 32, 60} when no display can be asked.
DisplayMode current_display_mode();
// The index-th mode of the main display; false past the end.
bool enum_display_mode(int index, DisplayMode& out);

// ---------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------

enum EventType : int32_t {
  EV_MOVE = 1,
  EV_BUTTON_UP = 2,
  EV_BUTTON_DOWN = 3,
  EV_CHAR = 5,
  EV_KEY_DOWN = 6,
  EV_KEY_UP = 7,
  EV_DOUBLECLICK = 8,  // the second press of a double click, instead of EV_BUTTON_DOWN
  EV_WHEEL = 11,
  EV_CONTEXT = 12,
};
enum : int32_t { KEY_UNKNOWN = 100 };  // kit key codes are 0..99; any other key is 100

struct KEvent {
  int32_t type = 0;
  int32_t button = 0;     // 1 left, 2 right, 3 middle
  int32_t key = 0;        // kit key code 0..100
  int32_t vk = 0;         // the Windows virtual-key code the key stands for (informational)
  uint32_t key_data = 0;  // synthetic message data: repeat count 1, bit 30 repeat, bit 31 release
  int32_t x = 0, y = 0;   // pointer at the event, window coordinates
};
// Called synchronously from KWindow::process_events. Returns false for key events, true for
// the rest (the game's convention; the platform ignores the result).
using EventHandler = bool (*)(KEvent* ev);

// The kit key code for an SDL scancode and keycode (given as plain ints so tests need no SDL
// header), with the keypad following NumLock as Windows does. KEY_UNKNOWN for any other key.
int kit_key_code(int sdl_scancode, int sdl_keycode, bool numlock_on);

// ---------------------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------------------

class KWindow {
 public:
  // Opens the one window (or reconfigures it when open): client area w x h, centred, no
  // resize or maximise. windowed=false is desktop full screen with the w x h frame scaled
  // into it (letterboxed); pointer positions are always reported in frame coordinates.
  // software=true chooses SDL's software renderer (the DirectX deliverable, the tests), which
  // presents straight to the window's surface, never through a GL texture; otherwise the
  // OpenGL renderer, falling back to software. Clears to black and presents once. False when
  // no window or renderer could be made (last_error() says why). Reopening keeps the renderer
  // chosen first (so pictures already loaded stay valid); only size, mode and caption change.
  bool open(int w, int h, bool windowed, const char* caption, bool software);
  bool is_open() const;
  void set_title(const char* title);
  void set_event_handler(EventHandler h);

  // Drains the OS queue (pointer motion, focus, close), then delivers at most one button or
  // key event to the handler. Re-entrant: the handler may call process_events again. When
  // nothing is waiting and idle_wait_ms > 0, sleeps until input arrives or that many
  // milliseconds have passed (the caller passes the time until its next stamp falls due).
  void process_events(uint32_t idle_wait_ms = 0);

  bool is_foreground() const;   // has input focus
  bool quit_requested() const;  // the user asked to close the window
  void clear_quit_request();

  // Translation added to every later destination (blits, rectangles, lines, points) until the
  // next call; when clear is true the whole frame is cleared to black.
  void set_view(float tx, float ty, bool clear);
  // Shows the frame drawn since the last present (vsync where available). The frame stays in
  // the persistent target, so read_frame sees it and the next frame draws over it.
  void present();
  // The last presented frame, width x height words 0x00RRGGBB, top row first. False when no
  // window is open.
  bool read_frame(std::vector<uint32_t>& out) const;

  int width() const;
  int height() const;
  // The desktop's size (for the windowed clamp).
  int desktop_width() const;
  int desktop_height() const;
};
// The one window object (never null; not open until open() succeeds).
KWindow* window();

// What the drawing since the last reset cost the renderer: draw calls (copies, rectangles,
// lines, points), switches of the source picture between consecutive copies (each one ends a
// batch of the OpenGL renderer), and the destination pixels the copies covered.
struct DrawStats {
  uint32_t draw_calls = 0;
  uint32_t texture_switches = 0;
  uint64_t pixels = 0;
};
DrawStats draw_stats();
void reset_draw_stats();
// The name of the renderer the window draws with ("opengl", "software"); "" before it opens.
const char* renderer_name();
// For measuring the OpenGL renderer where OpenGL runs on the processor: the next open keeps it
// instead of falling back to the software renderer.
void keep_software_opengl(bool keep);

// ---------------------------------------------------------------------------------------------
// Pointer and keys
// ---------------------------------------------------------------------------------------------

// The kit pointer: the last position seen over the window, in frame coordinates.
void get_pointer(int& x, int& y);
// The system pointer in frame coordinates, read live; may lie outside the window.
void get_cursor_client(int& x, int& y);
void show_system_pointer(bool visible);
// 0x8000 when the Windows virtual key vk is held, else 0. Known: 1 (left button), 2, 4, 9 (Tab),
// 16, 17, 18 (Alt), 160/161 (Shift), 162/163 (Control), 164/165 (Alt); every other vk reads 0.
// The state is that of the events the pump has taken from the system so far.
int16_t get_async_key_state(int vk);

// Test and automation hooks: put real SDL events on the queue, so the whole translation path
// runs. Scancodes are SDL's (USB usage) numbers.
void inject_key(int sdl_scancode, bool down, bool repeat = false);
// Positions are window coordinates, as the system gives them. Buttons 1 left, 2 right, 3 middle.
void inject_button(int button, bool down, int x, int y);
void inject_motion(int x, int y);
void inject_quit();
void set_numlock_for_tests(bool on);  // the NumLock state seen by the key translation
// Called at the start of every process_events, before the queue is read (nullptr: none), on
// the game's thread: a driver that plays the game puts its input on the queue there as the
// game waits for it, and reads the game's state between frames.
using PumpObserver = void (*)();
void set_pump_observer(PumpObserver observer);
// A clock that moves only when the program would wait, so a run plays the same however fast
// the machine is. Turned on, get_milliseconds() (and system_tick_count()) read 0 and then
// advance only by an idle wait of process_events that finds nothing to deliver (by the whole
// wait, without sleeping), by sleep_ms (by n, without sleeping) and by init() restarting it at
// 0; button presses are timed on it for double clicks, and a sound counts as playing for its
// length on it. Turned off, the real clock goes on from the manual reading (never backwards).
void use_manual_clock(bool on);

// ---------------------------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------------------------

// A decoded picture before keying: rows top first, 4 bytes a pixel in R, G, B, A order.
struct Image {
  int w = 0, h = 0;
  bool source_has_alpha = false;  // the file had an alpha channel (PNG alpha or tRNS)
  std::vector<uint8_t> rgba;
};
// Decodes a BMP, JPEG or PNG file (by its content, not its name). False on a missing,
// truncated or corrupt file; out is then left empty, and a file that exists but cannot be
// decoded is reported (report_problem) with the codec's reason, once per file and run.
// JPEGs may be grey, RGB, CMYK or YCCK (Adobe's inverted CMYK as paint programs write it).
bool decode_image_file(const char* path, Image& out);
// The same from bytes in memory (picture files of at most 8192 x 8192 pixels).
bool decode_image_memory(const uint8_t* data, size_t size, Image& out);
// Writers for small pictures made by tests and tools: PNG (with alpha when img.source_has_alpha,
// else RGB) and JPEG (quality 1..100). False, and out empty, for an empty or malformed image.
bool encode_png(const Image& img, std::vector<uint8_t>& out);
bool encode_jpeg(const Image& img, int quality, std::vector<uint8_t>& out);

// A picture file to decode ahead of its loading, with the colour key it will be loaded with.
struct PictureAhead {
  std::string path;
  uint8_t key[3] = {255, 255, 255};
};
// Decodes the files on worker threads while the caller goes on (start-up decodes its pictures
// while the window opens). KGraphic::load_file of one of them with the same key then takes its
// pixels instead of decoding it again, waiting for them if need be; a file whose decode failed
// there is decoded again by load_file, which reports it as ever. Each file's pixels are taken
// once. A later call, and shutdown(), first end the batch as end_pictures_ahead does.
void decode_pictures_ahead(const std::vector<PictureAhead>& files);
// Lets the workers finish the file each is decoding, and frees the pixels not taken.
void end_pictures_ahead();

enum BlendMode : int { BLEND_NORMAL = 1, BLEND_ADDITIVE = 4 };

class KGraphic {
 public:
  KGraphic();
  ~KGraphic();
  KGraphic(const KGraphic&) = delete;
  KGraphic& operator=(const KGraphic&) = delete;

  // The colour that becomes fully transparent at the next load (default white).
  void set_colour_key(uint8_t r, uint8_t g, uint8_t b);
  // Smooth (linear) or unsmoothed (nearest) sampling when scaled; applies at once.
  void set_filtering(bool smooth);

  // Loads a picture file: key colour -> alpha 0; otherwise the file's own alpha when it had
  // one, else opaque. False (and the picture left empty) on any failure.
  bool load_file(const char* path);
  // The same from decoded pixels (the recoloured load applies its changes first).
  bool load_image(const Image& img);
  // A picture from w x h pixels R, G, B, A (the saved-game thumbnail); the key applies too.
  bool load_pixels(int w, int h, const uint8_t* rgba);
  bool is_loaded() const;
  // Size in pixels; 0 for an empty picture.
  float width() const;
  float height() const;

  void set_blend_mode(int mode);  // BLEND_NORMAL or BLEND_ADDITIVE
  // Colour modulation for blit_modulated and blit_rotozoom; factors clamped to 0..1.
  void set_colour_mod(float r, float g, float b, float a);

  // Source rectangles are in pixels, right and bottom exclusive. Nothing is drawn for an empty
  // picture or an empty source. All destinations get the view translation added.
  // Plain copy at 1:1, no modulation.
  void blit(int sx1, int sy1, int sx2, int sy2, float dx, float dy, bool mirror_x, bool mirror_y);
  // Copy at 1:1 with the colour modulation (alpha included).
  void blit_modulated(int sx1, int sy1, int sx2, int sy2, float dx, float dy, bool mirror_x,
                      bool mirror_y);
  // The whole source drawn with its top-left at (dx, dy), then zoomed uniformly and rotated by
  // angle degrees counter-clockwise, both about its centre. The modulation's colour applies;
  // its alpha and opacity are the same value in every caller, so alpha is applied once
  // (opacity), keeping a sprite equally opaque whether or not it is scaled.
  void blit_rotozoom(int sx1, int sy1, int sx2, int sy2, float dx, float dy, float angle,
                     float zoom, float opacity, bool mirror_x, bool mirror_y);
  // The source stretched onto the destination rectangle (right, bottom exclusive) with opacity.
  void blit_stretch(int sx1, int sy1, int sx2, int sy2, float dx1, float dy1, float dx2,
                    float dy2, float opacity, bool mirror_x, bool mirror_y);

  // Shapes, in the normal blend mode; colours and alpha 0..1. Need no loaded picture.
  void fill_rect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
  // A zero-length line draws nothing.
  void draw_line(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
  void plot_point(float x, float y, float r, float g, float b, float a);

  struct Impl;

 private:
  Impl* impl_;
};

// ---------------------------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------------------------

// One sound object: one voice. With no audio device every operation is silent and harmless.
class KSound {
 public:
  KSound();
  ~KSound();
  KSound(const KSound&) = delete;
  KSound& operator=(const KSound&) = delete;

  // Decodes a whole Ogg Vorbis file into memory. False on a missing, truncated or corrupt
  // file (the object then stays silent). Loading works without an audio device.
  bool load(const char* path);
  // The same from the bytes of an Ogg Vorbis file in memory.
  bool load_memory(const uint8_t* data, size_t size);
  bool is_loaded() const;
  void set_volume(int volume);  // 0..100, linear
  void play();                  // (re)starts from the beginning; is_playing() is true at once
  void stop();
  bool is_playing() const;
  // Length of the decoded sound in milliseconds (0 when not loaded).
  uint32_t length_ms() const;

  struct Impl;

 private:
  Impl* impl_;
};

// ---------------------------------------------------------------------------------------------
// Files and folders
// ---------------------------------------------------------------------------------------------

// The current directory, with no trailing separator.
std::string current_directory();
// The user's documents folder (XDG_DOCUMENTS_DIR from user-dirs.dirs, else ~/Documents when it
// exists). False when there is none.
bool documents_folder(std::string& out);
// The application-data folder ($XDG_DATA_HOME, else ~/.local/share). False when HOME is unset.
bool appdata_folder(std::string& out);
// Creates one folder ("\" taken as "/"). True when it was made or already is a folder; false
// when the path is a symbolic link or anything but a folder, or cannot be made.
bool make_directory(const std::string& path);
// Whether a file exists ("\" taken as "/", with the case-insensitive fallback).
bool file_exists(const std::string& path);
// fopen with "\" taken as "/"; when reading and the exact name is missing, each path component
// is looked up ignoring case. nullptr on failure.
FILE* open_file(const std::string& path, const char* mode);
// Opens a regular file for reading ("rb"; the case-insensitive fallback applies); nullptr for
// a folder, a pipe or a device (opening never waits for a pipe's writer) or on failure, with
// errno ENOENT when nothing is there, EISDIR for a folder, EINVAL for another kind of file.
FILE* open_regular_file(const std::string& path);
// A descriptor of the system's (-1: none), closed with the object.
class Descriptor {
 public:
  Descriptor() = default;
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes the one held and takes fd.
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};
// A regular file opened for reading as open_regular_file opens it, read with the system's own
// calls straight into the caller's memory (no buffer between), closed with the object.
struct ReadPiece {
  void* data;
  size_t size;
};
class ReadOnlyFile {
 public:
  // False, with errno as open_regular_file leaves it, when it is no regular file or cannot be
  // opened.
  bool open(const std::string& path);
  bool is_open() const { return fd_.get() >= 0; }
  // The file's length when it was opened.
  uint64_t size() const { return size_; }
  // Fills the pieces in order, in as few calls as the system allows, until they are full or the
  // file ends; the number of bytes read. A failed read is remembered (failed()).
  size_t read(const ReadPiece* pieces, size_t count);
  size_t read(void* data, size_t size) {
    const ReadPiece piece{data, size};
    return read(&piece, 1);
  }
  bool failed() const { return failed_; }

 private:
  friend class OpenFolder;
  bool open_at(int folder, const std::string& path);

  Descriptor fd_;
  uint64_t size_ = 0;
  bool failed_ = false;
  bool blocking_ = false;
};
// A folder opened once, to list it and to open its files by name: each file then costs a
// lookup of its own name, not of the whole path again. Closed with the object.
class OpenFolder {
 public:
  // "\" taken as "/", the case-insensitive fallback applies; false when it is no folder that
  // can be opened.
  bool open(const std::string& path);
  // The names of its entries, without "." and ".."; false, and names empty, when it cannot be
  // read.
  bool list(std::vector<std::string>& names) const;
  // Opens a regular file of the folder, named as in it (found ignoring case when it is missing
  // as spelt), as ReadOnlyFile::open does.
  bool open_file(const std::string& name, ReadOnlyFile& file) const;

 private:
  Descriptor fd_;
  mutable bool listed_ = false;  // read once: the next listing starts it again
};
// Reads a whole regular file; false when it is none or cannot be opened or read.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& out);
// Reads at most limit bytes from the start of a regular file (the whole file when it is
// shorter), so a huge file costs no more than the limit; size gets the file's whole length.
// False as read_whole_file.
bool read_file_start(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                     uint64_t& size);
// A game path ("\\" separators, relative to the current directory or absolute) as the system
// writes it: absolute, with "/", for messages that name a file.
std::string display_path(const std::string& path);
// Whether path (the case-insensitive fallback applies) is a folder whose files can be read.
// For one that is there but cannot be read, why gets the reason ("not a folder", the system's).
enum class FolderAccess { kReadable, kMissing, kUnreadable };
FolderAccess folder_access(const std::string& path, std::string& why);
// Removes a file (or a symbolic link), never a folder, pipe or device; 0 on success as remove()
// does.
int remove_file(const std::string& path);
// Writes size bytes as the whole new content of the file at path without ever leaving a cut
// file behind: the bytes go into a temporary file beside it ("<name>.new"), are flushed to the
// disk, and the temporary file is then renamed over the old one, so an interrupted write leaves
// the old file as it was. The folders are found ignoring case as open_file does.
enum class ReplaceResult {
  kDone,
  kCannotCreate,  // the file cannot be made in its place (no folder, no permission, a folder
                  // of that name); why says so
  kWriteFailed,   // the bytes could not be written or flushed (a full disk); the old file stays
};
ReplaceResult replace_file(const std::string& path, const void* data, size_t size,
                           std::string& why);
// Renames a file ("\" taken as "/"), replacing a file of the new name in one step (both in one
// folder); false on failure.
bool rename_file(const std::string& from, const std::string& to);
// Flushes a file opened for writing through the C library and the system to the disk; false
// when either fails (a full disk shows here at the latest).
bool flush_file_to_disk(FILE* file);
// Starts writing a file opened for writing to the disk without waiting (the C library's buffer
// first), so that the data of several files travels together and each later
// flush_file_to_disk waits less; false when the C library's buffer cannot be written.
bool start_flush_to_disk(FILE* file);
// Makes the names made, renamed and removed in a folder durable; false on failure.
bool sync_folder(const std::string& path);
// The names of the entries of a folder ("\" taken as "/", the case-insensitive fallback
// applies), without "." and ".."; false, and names empty, when it cannot be read.
bool list_folder(const std::string& path, std::vector<std::string>& names);
// Joins a folder and a name read from data (a script name, a saved game's zone script). False,
// and out left empty, when the name is empty or holds "/", "\", ":" or "..": data can never
// make a path leave its folder.
bool safe_join(const std::string& folder, const std::string& name, std::string& out);

}  // namespace kit
