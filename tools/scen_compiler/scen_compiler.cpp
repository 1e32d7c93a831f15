// scen_compiler: builds "Q3ScenData.dat" from the readable map sources in content/maps/.
//
//   scen_compiler <maps folder> <object definitions script> <output folder>
//
// Every section and town slot gets its record: the places described by a source file are
// compiled from it, every other section from the "section default" source (with its own x and
// y), and every other town is left as an empty slot ("New Zone"). The format of the sources is
// described in content/maps/README.md.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "world/definition_records.h"  // object sizes, rounded as the game rounds them
#include "world/scenario_file.h"        // the records and their defaults

static_assert(std::endian::native == std::endian::little,
              "the records are written whole and the file is little-endian");

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- record defaults

void copy_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// ---------------------------------------------------------------- source reading

struct SourceError {
  std::string message;
};

// One line of a source, split into words; a "quoted text" is one word (quotes removed).
struct Line {
  std::vector<std::string> words;
  std::vector<bool> quoted;
  int number = 0;
};

std::vector<std::string> read_lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError{"cannot open the file"};
  std::vector<std::string> lines;
  std::string s;
  while (std::getline(in, s)) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    lines.push_back(s);
  }
  return lines;
}

Line split_line(const std::string& text, int number) {
  Line line;
  line.number = number;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) throw SourceError{"unterminated text"};
      line.words.push_back(text.substr(i + 1, end - i - 1));
      line.quoted.push_back(true);
      i = end + 1;
    } else {
      size_t end = text.find_first_of(" \t", i);
      if (end == std::string::npos) end = text.size();
      line.words.push_back(text.substr(i, end - i));
      line.quoted.push_back(false);
      i = end;
    }
  }
  return line;
}

int32_t to_int(const std::string& word) {
  try {
    size_t used = 0;
    long long v = std::stoll(word, &used, 10);
    if (used != word.size() || v < INT32_MIN || v > INT32_MAX) throw SourceError{};
    return static_cast<int32_t>(v);
  } catch (...) {
    throw SourceError{"not a number: '" + word + "'"};
  }
}

int16_t to_i16(const std::string& word) {
  int32_t v = to_int(word);
  if (v < INT16_MIN || v > INT16_MAX) throw SourceError{"out of 16-bit range: " + word};
  return static_cast<int16_t>(v);
}

template <size_t N>
void set_text(char (&field)[N], const std::string& text) {
  if (text.size() >= N) {
    throw SourceError{"text longer than " + std::to_string(N - 1) + " characters: \"" + text + "\""};
  }
  copy_text(field, N, text);
}

// A zone's map layers and the square bounds, either a section or a town level.
struct LayerView {
  int size = 0;
  uint8_t* walls = nullptr;
  uint8_t* floors = nullptr;
  uint8_t* heights = nullptr;
  uint8_t* lights = nullptr;  // towns only
  int16_t* terrains = nullptr;

  int index(int x, int y) const { return x * size + y; }

  void set(const std::string& layer, int x, int y, int32_t value) {
    if (x < 0 || y < 0 || x >= size || y >= size) {
      throw SourceError{"square (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the map"};
    }
    const int i = index(x, y);
    if (layer == "terrain") {
      if (value < 0 || value > 369) throw SourceError{"terrain out of range"};
      terrains[i] = static_cast<int16_t>(value);
      return;
    }
    if (value < 0 || value > 255) throw SourceError{layer + " value out of byte range"};
    const auto byte = static_cast<uint8_t>(value);
    if (layer == "floor") {
      floors[i] = byte;
    } else if (layer == "height") {
      heights[i] = byte;
    } else if (layer == "wall") {
      walls[i] = byte;
    } else if (layer == "light" && lights) {
      lights[i] = byte;
    } else {
      throw SourceError{"unknown layer '" + layer + "'"};
    }
  }
};

// What a "section" or "town" source may say about its drawing fields; both record kinds have
// the same fields under the same names.
template <typename Zone>
bool set_drawing_field(Zone& z, const Line& l) {
  const auto& w = l.words;
  auto need = [&](size_t n) {
    if (w.size() != n + 1) throw SourceError{"'" + w[0] + "' takes " + std::to_string(n) + " values"};
  };
  if (w[0] == "ground_style") {
    need(1);
    z.ground_style = to_i16(w[1]);
  } else if (w[0] == "ground_colour") {
    need(1);
    z.ground_coloradj = to_i16(w[1]);
  } else if (w[0] == "cliff_style") {
    need(1);
    z.cliff_style = to_i16(w[1]);
  } else if (w[0] == "wall_terrain_styles") {
    need(2);
    z.wall_terrain_style[0] = to_i16(w[1]);
    z.wall_terrain_style[1] = to_i16(w[2]);
  } else if (w[0] == "wall_styles") {
    need(8);
    for (int i = 0; i < 8; ++i) z.wall_styles[i] = to_i16(w[1 + i]);
  } else if (w[0] == "nav") {
    need(3);
    const int n = to_int(w[1]);
    if (n < 0 || n > 7) throw SourceError{"navigation point number out of range"};
    z.nav_points[n] = {to_int(w[2]), to_int(w[3])};
  } else {
    return false;
  }
  return true;
}

// Inclusive square rectangle written "x1 y1 x2 y2".
world_rect read_rect(const Line& l, size_t first) {
  return world_rect{to_int(l.words[first + 1]), to_int(l.words[first]),
                    to_int(l.words[first + 3]), to_int(l.words[first + 2])};
}

template <typename Zone>
void add_special(Zone& z, const Line& l) {
  if (l.words.size() != 6) throw SourceError{"special takes x1 y1 x2 y2 code"};
  for (int i = 0; i < kZoneSpecialRects; ++i) {
    if (z.special_codes[i] < 0) {
      z.special_rects[i] = read_rect(l, 1);
      z.special_codes[i] = to_i16(l.words[5]);
      return;
    }
  }
  throw SourceError{"more than 60 special rectangles"};
}

template <size_t N>
void add_sign(town_level& z, const Line& l, location (&locs)[N]) {
  if (l.words.size() != 4 || !l.quoted[3]) throw SourceError{"sign takes x y \"text\""};
  for (size_t i = 0; i < N; ++i) {
    if (locs[i].x <= 0) {
      locs[i] = {to_int(l.words[1]), to_int(l.words[2])};
      if (locs[i].x <= 0) throw SourceError{"a sign at x 0 or less counts as none"};
      set_text(z.sign_texts[i], l.words[3]);
      return;
    }
  }
  throw SourceError{"too many signs"};
}

template <typename Zone>
void add_named_place(Zone& z, const Line& l) {
  if (l.words.size() != 4 || !l.quoted[3]) throw SourceError{"named_place takes x y \"name\""};
  for (int i = 0; i < 16; ++i) {
    if (z.named_place_locs[i].x < 0) {
      z.named_place_locs[i] = {to_int(l.words[1]), to_int(l.words[2])};
      set_text(z.named_place_names[i], l.words[3]);
      return;
    }
  }
  throw SourceError{"more than 16 named places"};
}

// Options written name=value after the fixed words of a placement line.
std::map<std::string, std::string> read_options(const Line& l, size_t first) {
  std::map<std::string, std::string> options;
  for (size_t i = first; i < l.words.size(); ++i) {
    const auto eq = l.words[i].find('=');
    if (eq == std::string::npos || l.quoted[i]) throw SourceError{"expected name=value: " + l.words[i]};
    options[l.words[i].substr(0, eq)] = l.words[i].substr(eq + 1);
  }
  return options;
}

std::string take_option(std::map<std::string, std::string>& options, const std::string& name,
                        const std::string& fallback) {
  auto it = options.find(name);
  if (it == options.end()) return fallback;
  std::string value = it->second;
  options.erase(it);
  return value;
}

void no_more_options(const std::map<std::string, std::string>& options) {
  if (!options.empty()) throw SourceError{"unknown option '" + options.begin()->first + "'"};
}

// "a,b,c" as numbers (at most max_count of them).
std::vector<int32_t> read_list(const std::string& text, size_t max_count, const std::string& what) {
  std::vector<int32_t> values;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (values.size() == max_count) throw SourceError{"at most " + std::to_string(max_count) + " " + what};
    values.push_back(to_int(item));
  }
  return values;
}

// "TYPE:COUNT,TYPE:COUNT" into the parallel type and count arrays of an encounter.
void read_creature_list(const std::string& text, int16_t* types, int16_t* counts, size_t max_count) {
  std::stringstream in(text);
  std::string item;
  size_t n = 0;
  while (std::getline(in, item, ',')) {
    if (n == max_count) throw SourceError{"at most " + std::to_string(max_count) + " creature types"};
    const auto colon = item.find(':');
    if (colon == std::string::npos) throw SourceError{"creatures are written TYPE:COUNT"};
    types[n] = to_i16(item.substr(0, colon));
    counts[n] = to_i16(item.substr(colon + 1));
    if (types[n] <= 0 || counts[n] < 1 || counts[n] > 10) throw SourceError{"creature type above 0, count 1..10"};
    ++n;
  }
}

int32_t square_centre(int32_t square) { return square * 256 + 128; }
int32_t square_corner(int32_t square) { return square * 256; }

// ---------------------------------------------------------------- object sizes

// The width and height of every object type, read from the object definitions script the way
// the game reads them: a type starts at 64 x 64, a block starts as a copy of the object block
// opened before it, "import = n;" copies type n, and sizes are rounded to quarter squares.
// Only the words that bear on sizes are looked at; the game's parser checks the rest.
struct ObjectSize {
  int16_t width = 64, height = 64;
};
using ObjectSizes = std::vector<ObjectSize>;

// The script's words: "//" comments dropped, a "quoted text" one word "", '=' and ';' apart.
std::vector<std::string> definition_words(const fs::path& path) {
  std::vector<std::string> words;
  for (const std::string& text : read_lines(path)) {
    std::string word;
    auto flush = [&] {
      if (!word.empty()) words.push_back(word);
      word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') break;
      if (c == '"') {
        flush();
        const size_t end = text.find('"', i + 1);
        if (end == std::string::npos) throw SourceError{"unterminated text"};
        words.push_back("\"\"");
        i = end;
      } else if (c == '=' || c == ';') {
        flush();
        words.push_back(std::string(1, c));
      } else if (c == ' ' || c == '\t') {
        flush();
      } else {
        word += c;
      }
    }
    flush();
  }
  return words;
}

ObjectSizes read_object_sizes(const fs::path& path) {
  ObjectSizes sizes(kNumObjectDefs);
  const auto words = definition_words(path);
  auto value_after = [&](size_t i) {  // "KEY = VALUE"
    if (i + 2 >= words.size() || words[i + 1] != "=")
      throw SourceError{words[i] + " without a value"};
    return to_i16(words[i + 2]);
  };
  auto object_number = [](int32_t n) {
    if (n < 0 || n >= kNumObjectDefs)
      throw SourceError{"object type out of range: " + std::to_string(n)};
    return n;
  };
  int current = -1, last = -1;  // the object block being read; the last one opened
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.rfind("begindefine", 0) == 0) {
      current = -1;
      if (w != "begindefineobject") continue;
      if (i + 1 >= words.size()) throw SourceError{"object block without a number"};
      current = object_number(to_int(words[i + 1]));
      if (last >= 0) sizes[current] = sizes[last];
      last = current;
    } else if (current < 0) {
      continue;  // outside object blocks
    } else if (w == "ob_width") {
      sizes[current].width = round_def_size(value_after(i));
    } else if (w == "ob_height") {
      sizes[current].height = round_def_size(value_after(i));
    } else if (w == "import") {
      sizes[current] = sizes[object_number(value_after(i))];
    }
  }
  return sizes;
}

// The offset of an object's box from its square's corner along one side: a box narrower than a
// square stands in the middle of it, so it holds the square's centre, where a click on the
// square looks for it. The game puts boxes on quarter squares (it rounds the position down to a
// multiple of 64), so the middle is rounded up to one: a 64-unit box then starts on the centre
// rather than a quarter before it.
int32_t object_inset(int16_t size) { return ((256 - size) / 2 + 63) / 64 * 64; }

// Fills the first free record of a placement table (type word below 0) from "KIND TYPE x y":
// its type, the centre of the square in world units, and the level.
template <typename Record, size_t N>
Record& new_placement(Record (&table)[N], int16_t Record::*type, const Line& l, int level,
                      const char* what) {
  auto it = std::find_if(std::begin(table), std::end(table),
                         [&](const Record& p) { return p.*type < 0; });
  if (it == std::end(table)) throw SourceError{std::string("too many ") + what};
  it->*type = to_i16(l.words[1]);
  it->x = square_centre(to_int(l.words[2]));
  it->y = square_centre(to_int(l.words[3]));
  it->level = static_cast<int16_t>(level);
  return *it;
}

// The state of one source while it is read.
struct Reader {
  outdoor_section_record* section = nullptr;
  town_record* town = nullptr;
  int level = 0;  // towns: the level that layer and place lines apply to
  std::map<std::string, std::map<char, int32_t>> legends;
  int town_entrances = 0;
  int signs = 0;
  const ObjectSizes* object_sizes = nullptr;

  LayerView layers() const {
    LayerView v;
    if (section) {
      v.size = kSectionSize;
      v.walls = section->wall_bits;
      v.floors = section->floor;
      v.heights = section->height;
      v.terrains = section->terrain;
    } else {
      town_level& l = town->levels[level];
      v.size = kTownSize;
      v.walls = l.wall_bits;
      v.floors = l.floor;
      v.heights = l.height;
      v.lights = l.light;
      v.terrains = l.terrain;
    }
    return v;
  }
};

void read_town_line(Reader& r, const Line& l) {
  town_record& t = *r.town;
  town_level& lv = t.levels[r.level];
  const auto& w = l.words;
  if (w[0] == "level") {
    r.level = to_int(w.at(1));
    if (r.level < 0 || r.level > 1) throw SourceError{"level is 0 or 1"};
  } else if (set_drawing_field(lv, l)) {
  } else if (w[0] == "light_value" && w.size() == 2) {
    lv.light_value = to_i16(w[1]);
  } else if (w[0] == "light_tint" && w.size() == 4) {
    for (int i = 0; i < 3; ++i) lv.light_tint[i] = to_i16(w[1 + i]);
  } else if (w[0] == "special") {
    add_special(lv, l);
  } else if (w[0] == "sign") {
    add_sign(lv, l, lv.sign_locs);
  } else if (w[0] == "named_place") {
    add_named_place(lv, l);
  } else if ((w[0] == "entrance" || w[0] == "exit") && w.size() == 4) {
    const int n = to_int(w[1]);
    if (n < 0 || n > 3) throw SourceError{w[0] + " number is 0..3"};
    (w[0] == "entrance" ? t.entrances : t.exits)[n] = {to_int(w[2]), to_int(w[3])};
  } else if (w[0] == "usable" && w.size() == 5) {
    t.usable_rect = read_rect(l, 1);
  } else if (w[0] == "respawn_chance" && w.size() == 2) {
    t.respawn_chance = to_i16(w[1]);
  } else if (w[0] == "light_mode" && w.size() == 2) {
    t.light_mode = to_i16(w[1]);
  } else if (w[0] == "energy_circuit" && w.size() == 2) {
    const int v = to_int(w[1]);
    if (v < 0 || v > 2) throw SourceError{"energy_circuit is 0 (none), 1 (weak) or 2 (strong)"};
    t.energy_circuit = static_cast<int16_t>(v);
  } else if (w[0] == "intro" && w.size() == 3) {
    t.intro_text[0] = to_i16(w[1]);
    t.intro_text[1] = to_i16(w[2]);
  } else if (w[0] == "item" && w.size() >= 4) {
    auto* it = &new_placement(t.preset_items, &preset_item_record::item_type, l, r.level, "preset items");
    auto options = read_options(l, 4);
    it->charges = to_i16(take_option(options, "charges", "0"));
    it->item_flags = static_cast<uint16_t>(to_int(take_option(options, "flags", "0")));
    no_more_options(options);
    // An item inside a container (flags=2) is found by it only within its box. Every item lies
    // on its square's centre, a quarter square wide; a container's box holds that centre and
    // is made of whole quarter squares (see "object"), so it holds the item too.
  } else if (w[0] == "object" && w.size() >= 4) {
    auto* it = &new_placement(t.preset_objects, &preset_object_record::object_type, l, r.level,
                              "preset objects");
    // An object's position is the north-west corner of its box, not a centre: a full-square
    // object (a door) covers its square, a smaller one (a chest) stands in its middle.
    if (it->object_type < 0 || it->object_type >= kNumObjectDefs)
      throw SourceError{"object type out of range"};
    const ObjectSize& size = (*r.object_sizes)[it->object_type];
    it->x = square_corner(to_int(w[2])) + object_inset(size.width);
    it->y = square_corner(to_int(w[3])) + object_inset(size.height);
    auto options = read_options(l, 4);
    it->zone_tag = static_cast<uint16_t>(to_int(take_option(options, "tag", "61000")));
    set_text(it->script_name, take_option(options, "script", ""));
    const auto cells = read_list(take_option(options, "cells", ""), 10, "memory cells");
    for (size_t n = 0; n < cells.size(); ++n) it->memory_cells[n] = static_cast<int16_t>(cells[n]);
    no_more_options(options);
  } else if (w[0] == "creature" && w.size() >= 4) {
    if (to_int(w[1]) <= 0) throw SourceError{"a creature of type 0 or less is never placed"};
    auto* it = &new_placement(t.spawns, &creature_spawn_record::creature_type, l, r.level,
                              "creature placements");
    auto options = read_options(l, 4);
    it->world_id = to_i16(take_option(options, "id", "-1"));
    if (it->world_id < 0 || it->world_id > 17999) throw SourceError{"creature id=0..17999 required"};
    it->attitude_code = to_i16(take_option(options, "attitude", "1"));
    if (it->attitude_code < 0 || it->attitude_code > 5) throw SourceError{"attitude is 0..5"};
    set_text(it->script_name, take_option(options, "script", ""));
    it->personality = to_i16(take_option(options, "personality", "-1"));
    it->facing_code = to_i16(take_option(options, "facing", "0"));
    it->creature_group = to_i16(take_option(options, "group", "0"));
    const auto cells = read_list(take_option(options, "cells", ""), 10, "memory cells");
    for (size_t n = 0; n < cells.size(); ++n) it->memory_cells[n] = static_cast<int16_t>(cells[n]);
    no_more_options(options);
  } else {
    throw SourceError{"unknown or malformed town line '" + w[0] + "'"};
  }
}

void check_section_square(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= kSectionSize || y >= kSectionSize) {
    throw SourceError{"square (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the section"};
  }
}

void read_section_line(Reader& r, const Line& l) {
  outdoor_section_record& s = *r.section;
  const auto& w = l.words;
  if (set_drawing_field(s, l)) {
  } else if (w[0] == "special") {
    add_special(s, l);
  } else if (w[0] == "sign") {
    // Sign squares are stored as absolute outdoor squares: the party's square is compared with
    // them as it is. The source gives them section-relative like everything else.
    if (r.signs >= 8) throw SourceError{"at most 8 signs per section"};
    if (s.section_x < 0) throw SourceError{"signs need a real section"};
    if (l.words.size() != 4 || !l.quoted[3]) throw SourceError{"sign takes x y \"text\""};
    const int k = r.signs++;
    const location rel = {to_int(w[1]), to_int(w[2])};
    check_section_square(rel.x, rel.y);
    s.sign_locs[k] = {rel.x + s.section_x * kSectionSize, rel.y + s.section_y * kSectionSize};
    if (s.sign_locs[k].x <= 0) throw SourceError{"a sign at outdoor x 0 counts as none"};
    set_text(s.sign_texts[k], w[3]);
  } else if (w[0] == "named_place") {
    add_named_place(s, l);
  } else if (w[0] == "town_entrance" && w.size() == 6) {
    // Stored as absolute outdoor squares: the party's outdoor square is tested against them as
    // it is (discovery and special rectangles, by contrast, stay section-relative).
    if (r.town_entrances >= 8) throw SourceError{"at most 8 town entrances per section"};
    if (s.section_x < 0) throw SourceError{"town entrances need a real section"};
    const int k = r.town_entrances++;
    const world_rect rel = read_rect(l, 1);
    check_section_square(rel.left, rel.top);
    check_section_square(rel.right, rel.bottom);
    const int ox = s.section_x * kSectionSize, oy = s.section_y * kSectionSize;
    s.town_entrance_rects[k] = {rel.top + oy, rel.left + ox, rel.bottom + oy, rel.right + ox};
    s.town_entrance_towns[k] = to_i16(w[5]);
  } else if (w[0] == "discovery" && w.size() == 6) {
    for (int i = 0;; ++i) {
      if (i == 4) throw SourceError{"more than 4 discovery rectangles"};
      if (s.discovery_places[i] < 0) {
        s.discovery_rects[i] = read_rect(l, 1);
        s.discovery_places[i] = to_i16(w[5]);
        break;
      }
    }
  } else if (w[0] == "wandering_spot" && w.size() == 4) {
    const int k = to_int(w[1]);
    if (k < 0 || k > 3) throw SourceError{"wandering spot number is 0..3"};
    s.wandering_spots[k] = {to_int(w[2]), to_int(w[3])};
    check_section_square(s.wandering_spots[k].x, s.wandering_spots[k].y);
  } else if (w[0] == "encounter" && w.size() >= 3) {
    // encounter SLOT main=T:C,... [extra=T:C,...] [number=N] [style=S] [range=R] [at=X,Y]
    // [guard=ROW,COL]: slots 0..3 are the random encounters, 8..15 the placed groups.
    const int k = to_int(w[1]);
    if (k < 0 || k > 15) throw SourceError{"encounter slot is 0..15"};
    encounter_record& e = s.encounters[k];
    auto options = read_options(l, 2);
    read_creature_list(take_option(options, "main", ""), e.main_types, e.main_counts, 4);
    if (e.main_types[0] <= 0) throw SourceError{"an encounter needs main=TYPE:COUNT"};
    read_creature_list(take_option(options, "extra", ""), e.extra_types, e.extra_counts, 3);
    e.placed_group_mark = to_i16(take_option(options, "number", k >= 8 ? "1" : "-1"));
    if (k >= 8 && e.placed_group_mark < 1) throw SourceError{"a placed group (slot 8..15) needs number=1 or more"};
    e.movement_style = to_i16(take_option(options, "style", "0"));
    e.meeting_range = to_int(take_option(options, "range", "0"));
    const auto at = read_list(take_option(options, "at", ""), 2, "coordinates");
    if (k >= 8 && at.size() != 2) throw SourceError{"a placed group needs at=X,Y"};
    if (at.size() == 2) {
      check_section_square(at[0], at[1]);
      e.loc = {at[0], at[1]};
    }
    const auto guard = read_list(take_option(options, "guard", ""), 2, "flag coordinates");
    if (guard.size() == 2) {
      e.sdf_guard[0] = static_cast<int16_t>(guard[0]);
      e.sdf_guard[1] = static_cast<int16_t>(guard[1]);
    }
    no_more_options(options);
  } else {
    throw SourceError{"unknown or malformed section line '" + w[0] + "'"};
  }
}

// Reads one source into the section or town it names. Returns the zone kind and number.
struct ZoneId {
  bool is_town = false;
  bool is_default_section = false;
  int town = -1, x = -1, y = -1;
};

ZoneId read_source(const fs::path& path, const ObjectSizes& object_sizes,
                   std::map<int, std::unique_ptr<town_record>>& towns,
                   std::map<int, std::unique_ptr<outdoor_section_record>>& sections) {
  const auto lines = read_lines(path);
  Reader r;
  r.object_sizes = &object_sizes;
  ZoneId id;
  size_t i = 0;
  auto fail = [&](const std::string& message) {
    throw SourceError{path.filename().string() + ":" + std::to_string(i + 1) + ": " + message};
  };
  try {
    for (; i < lines.size(); ++i) {
      Line l = split_line(lines[i], static_cast<int>(i + 1));
      if (l.words.empty()) continue;
      const auto& w = l.words;
      if (!r.section && !r.town) {
        if (w[0] == "town" && w.size() == 2) {
          id.is_town = true;
          id.town = to_int(w[1]);
          if (id.town < 0 || id.town >= kScenTownCount) fail("town number out of range");
          if (towns.count(id.town)) fail("town described twice");
          auto& t = towns[id.town] = std::make_unique<town_record>();
          init_town_record(*t);
          t->town_number = static_cast<int16_t>(id.town);
          r.town = t.get();
        } else if (w[0] == "section" && w.size() == 2 && w[1] == "default") {
          id.is_default_section = true;
          if (sections.count(-1)) fail("default section described twice");
          auto& s = sections[-1] = std::make_unique<outdoor_section_record>();
          reset_outdoor_section(*s);
          r.section = s.get();
        } else if (w[0] == "section" && w.size() == 3) {
          id.x = to_int(w[1]);
          id.y = to_int(w[2]);
          if (id.x < 0 || id.x >= kScenSectionsX || id.y < 0 || id.y >= kScenSectionsY) {
            fail("section out of range");
          }
          const int key = id.x + kScenSectionsX * id.y;
          if (sections.count(key)) fail("section described twice");
          auto& s = sections[key] = std::make_unique<outdoor_section_record>();
          reset_outdoor_section(*s);
          s->section_x = id.x;
          s->section_y = id.y;
          r.section = s.get();
        } else {
          fail("a source starts with 'town N', 'section X Y' or 'section default'");
        }
        continue;
      }
      if (w[0] == "name" && w.size() == 2) {
        if (r.town) set_text(r.town->name, w[1]); else set_text(r.section->name, w[1]);
      } else if (w[0] == "script" && w.size() == 2) {
        if (w[1].size() > 17) fail("script names are at most 17 characters");
        if (r.town) set_text(r.town->script_name, w[1]); else set_text(r.section->script_name, w[1]);
      } else if (w[0] == "legend" && w.size() == 4 && w[2].size() == 1) {
        if (w[2] == "-") fail("'-' means 'unchanged' in grids");
        r.legends[w[1]][w[2][0]] = to_int(w[3]);
      } else if (w[0] == "fill" && w.size() == 3) {
        LayerView v = r.layers();
        for (int x = 0; x < v.size; ++x)
          for (int y = 0; y < v.size; ++y) v.set(w[1], x, y, to_int(w[2]));
      } else if (w[0] == "rect" && w.size() == 7) {
        LayerView v = r.layers();
        const world_rect b = read_rect(l, 2);
        for (int x = b.left; x <= b.right; ++x)
          for (int y = b.top; y <= b.bottom; ++y) v.set(w[1], x, y, to_int(w[6]));
      } else if (w[0] == "grid" && w.size() == 4) {
        LayerView v = r.layers();
        const auto& legend = r.legends[w[1]];
        const int gx = to_int(w[2]), gy = to_int(w[3]);
        for (int row = 0;; ++row) {
          if (++i >= lines.size()) fail("grid without 'end'");
          const std::string& text = lines[i];
          if (text == "end") break;
          for (size_t col = 0; col < text.size(); ++col) {
            if (text[col] == '-') continue;
            auto it = legend.find(text[col]);
            if (it == legend.end()) fail(std::string("no legend for '") + text[col] + "' in " + w[1]);
            v.set(w[1], gx + static_cast<int>(col), gy + row, it->second);
          }
        }
      } else if (r.town) {
        read_town_line(r, l);
      } else {
        read_section_line(r, l);
      }
    }
  } catch (const SourceError& e) {
    if (e.message.rfind(path.filename().string(), 0) == 0) throw;
    fail(e.message);
  }
  if (!r.section && !r.town) throw SourceError{path.filename().string() + ": empty source"};
  return id;
}

bool write_all(std::FILE* f, const void* data, size_t size) {
  return std::fwrite(data, 1, size, f) == size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: scen_compiler <maps folder> <object definitions script> <output folder>\n");
    return 2;
  }
  const fs::path maps = argv[1];
  const fs::path object_script = argv[2];
  const fs::path out_dir = argv[3];

  std::map<int, std::unique_ptr<town_record>> towns;
  std::map<int, std::unique_ptr<outdoor_section_record>> sections;  // key x + 9y; -1 default
  try {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(maps)) {
      if (entry.is_regular_file() && entry.path().extension() == ".map") sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    ObjectSizes object_sizes;
    try {
      object_sizes = read_object_sizes(object_script);
    } catch (const SourceError& e) {
      throw SourceError{object_script.filename().string() + ": " + e.message};
    }
    for (const auto& path : sources) read_source(path, object_sizes, towns, sections);
  } catch (const SourceError& e) {
    std::fprintf(stderr, "scen_compiler: %s\n", e.message.c_str());
    return 1;
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "scen_compiler: %s\n", e.what());
    return 1;
  }

  auto filler = std::make_unique<outdoor_section_record>();
  if (sections.count(-1)) {
    *filler = *sections[-1];
  } else {
    reset_outdoor_section(*filler);
  }

  std::error_code ec;
  fs::create_directories(out_dir, ec);
  const fs::path out_path = out_dir / "Q3ScenData.dat";
  const fs::path tmp_path = out_dir / "Q3ScenData.dat.part";
  std::FILE* f = std::fopen(tmp_path.string().c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "scen_compiler: cannot write %s\n", tmp_path.string().c_str());
    return 1;
  }
  bool ok = true;
  scen_data header;
  reset_scen_header(header);
  copy_text(header.scenario_name, sizeof header.scenario_name, "The Quiet Vale");
  ok = ok && write_all(f, &header, sizeof header);

  auto section = std::make_unique<outdoor_section_record>();
  for (int y = 0; y < kScenSectionsY && ok; ++y) {
    for (int x = 0; x < kScenSectionsX && ok; ++x) {
      auto it = sections.find(x + kScenSectionsX * y);
      if (it != sections.end()) {
        *section = *it->second;
      } else {
        *section = *filler;
        section->section_x = x;
        section->section_y = y;
      }
      ok = write_all(f, section.get(), sizeof *section);
    }
  }
  auto town = std::make_unique<town_record>();
  for (int t = 0; t < kScenTownCount && ok; ++t) {
    auto it = towns.find(t);
    if (it != towns.end()) {
      *town = *it->second;
    } else {
      init_town_record(*town);
    }
    ok = write_all(f, town.get(), sizeof *town);
  }
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    std::fprintf(stderr, "scen_compiler: writing %s failed\n", tmp_path.string().c_str());
    fs::remove(tmp_path, ec);
    return 1;
  }
  fs::rename(tmp_path, out_path, ec);
  if (ec) {
    std::fprintf(stderr, "scen_compiler: %s\n", ec.message().c_str());
    return 1;
  }
  return 0;
}
