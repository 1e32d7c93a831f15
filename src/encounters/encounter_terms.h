// The words the hard-coded encounters are written in: the town specials, the outdoor spots and
// the meetings with wandering groups. A case reads like its row, e.g.
//
//   case 4:  // a fork in the road
//     if (dialog(28, 2, 2, 52) == 2) texts(80, 15, 16); else text(80, 14);
//     set_sdf(204, 4, 20);
//     return;
//
// Each word calls the operation of the world, the rules or the encounter helpers that does the
// work; none does it again here. Words that need to know where the case runs ("the flag", the
// place's numbered-text library, the group met) ask the case being run, which its frame
// (run_special, run_outdoor_special, run_encounter_special) sets for the length of the case.
//
// Texts: "text L:N" is string N of text library L; a place text P is string P of the place's
// own library (a town's library 99, outdoors the library of the section under the party).
// Buttons are button-label numbers. Answers count buttons from 1.
#pragma once

#include <cstdint>
#include <span>

namespace terms {

// ---- The case being run ----

// Where the running case is. Set by the frames; a case reads it through the words below.
struct case_frame {
  int16_t code = -1;      // the special code n, or the encounter number e
  int16_t flag_row = -1;  // "the flag" is SDF flag_row,code: 200 + s outdoors, t in a town
  int16_t library = -1;   // L of "text L:N" rows that name no library: the place's numbered texts
  int16_t group = -1;     // the wandering group met or fought, -1 none
};
// The case being run (all -1 outside one).
const case_frame& current_case();
// Makes frame the case being run until the scope ends, then restores the one before.
class case_scope {
 public:
  explicit case_scope(const case_frame& frame);
  ~case_scope();
  case_scope(const case_scope&) = delete;
  case_scope& operator=(const case_scope&) = delete;

 private:
  case_frame saved_;
};

// ---- Stuff-done flags ----

// SDF row,column: its value (0 after the range message when outside the table). As a condition
// "SDF r,c" alone means sdf(r, c) != 0.
uint8_t sdf(int16_t row, int16_t column);
// SDF row,column := value (store_sdf, with its range message).
void set_sdf(int16_t row, int16_t column, uint8_t value);
// SDF row,column += amount, kept within 0..255 (inc_flag).
void add_sdf(int16_t row, int16_t column, int16_t amount = 1);
// The byte SDF row,column as a once flag; nullptr (after the range message) outside the table.
uint8_t* flag(int16_t row, int16_t column);
// "The flag" of the running case: SDF 200 + s,n outdoors, SDF t,n in a town; nullptr elsewhere.
uint8_t* the_flag();

// ---- Texts and dialogs ----

// text L:N: one numbered text and an OK button. The button pressed.
int16_t text(int16_t library, int16_t string);
// texts L:N, L:M: two numbered texts of one library in one dialog.
int16_t texts(int16_t library, int16_t string, int16_t second);
// once text L:N (flag F): shown only while F is 0; F is set first. once texts L:N, L:M likewise.
void once_text(int16_t library, int16_t string, uint8_t* once = the_flag());
void once_texts(int16_t library, int16_t string, int16_t second, uint8_t* once = the_flag());
// dialog P (k) [a, b, d]: place texts P..P+k-1, buttons labelled a (and b, d when above 0). The
// answer 1..3.
int16_t dialog(int16_t first, int16_t count, int16_t a, int16_t b = 0, int16_t d = 0);
// message P (k): place texts P..P+k-1 and an OK button.
int16_t message(int16_t first, int16_t count);
// message P (k) once (flag F): shown only while F is 0; afterwards F is 1.
void message_once(int16_t first, int16_t count, uint8_t* once = the_flag());
// yes/no P (k): place texts with buttons labelled 13 and 4; true for yes (button 2).
bool yes_no(int16_t first, int16_t count);
// log "..." (kind k): a line of the message log.
void log_text(const char* line, int16_t kind = 0);

// ---- Finds ----

// What a find holds; parts not named are none.
struct find_of {
  int16_t item = -1;          // item type t
  int16_t coins = 0;          // m
  int16_t special_item = -1;  // i
};
// find P (k): item t, coins m, special item i (flag F): offers the find with place texts
// P..P+k-1. True when taken: the flag byte is set afterwards (without a flag: the offer was
// taken, or the item found no room).
bool find(int16_t first, int16_t count, find_of what, uint8_t* once = the_flag());
// herb patch row,column: text j; find P (k) item t: when SDF row,column is set, text L:j of the
// place's library; otherwise the find (flag SDF row,column), and when taken SDF row,column :=
// 250. True when taken now (the row then gives its extra items).
bool herb_patch(int16_t row, int16_t column, int16_t picked_text, int16_t first, int16_t count,
                int16_t item);

// ---- The map ----

// group k: a group of encounter record k of the party's section, placed on the party's square
// or its first clear neighbour; group k at (x, y): on outdoor square (x, y).
void group(int16_t record);
void group_at(int16_t record, int32_t x, int32_t y);
// move to (x, y): the party to outdoor square (x, y), facing 0.
void move_to(int32_t x, int32_t y);
// passage (x, y): opens a concealed passage in the cliff (silent when open already).
void passage(int32_t x, int32_t y);
// terrain (x, y) := t on level 0.
void terrain(int32_t x, int32_t y, int16_t type);
// Enter town u at (x, y), entrance e (the entrance gives the facing), on level 0.
void enter_town_at(int16_t town, int32_t x, int32_t y, int16_t entrance);
// Hidden group g of the town comes out.
void hidden_group(int16_t group);
// Notebook control panel of town t: the notebook window opens on that town's panel, which
// writes its own opening lines, when no modal screen is open; nothing otherwise.
void control_panel(int16_t town);
// Marks the area: the running special is not set off again until the party has left its
// rectangles.
void mark_area();
// revealed[i]: place i (0..199) is revealed on the outdoor map; false for any other number.
bool revealed(int16_t i);
// in a boat.
bool in_boat();
// Teleport to (x, y): the party's timed teleport to square (x, y) of the current level, with
// sparkles and their sound (neither when sparkles is false).
void teleport(int32_t x, int32_t y, bool sparkles = true);
// To town u (entrance e) at (x, y), outdoors at (ox, oy): the party's outdoor position becomes
// (ox, oy) and the outdoor window is loaded around it, then the party enters the town.
void enter_town_at(int16_t town, int32_t x, int32_t y, int16_t entrance, int32_t outdoor_x,
                   int32_t outdoor_y);

// ---- The party ----

// Nature Lore, statistic k: the total over the active party characters.
int16_t nature_lore();
int16_t statistic(int16_t stat);
// mean level of the party.
int16_t mean_level();
// Kethri, Saurk: a present member of species 2, 3; a Kethri or Saurk: either.
bool kethri();
bool saurk();
bool kethri_or_saurk();
// Day D (override o): the day has come unless story event o holds it off.
bool day(int16_t day_number, int16_t override_event);
// The party's coins and reputation, for the rows that compare them.
int32_t party_coins();
int16_t party_reputation();
// Special item i count: the count held, read and in some rows written directly.
int16_t& special_item_count(int16_t item);

// ---- Rewards and prices ----

// give t, give t x k.
void give(int16_t item_type, int16_t times = 1);
// coins +m, coins -m: with the coin message.
void coins(int16_t amount);
// pay m: takes m coins with the loss message when the party has them; false, nothing changed,
// otherwise.
bool pay(int16_t amount);
// special item i +k: with its message.
void special_item(int16_t item, int16_t amount = 1);
// reputation +k, -k: with its message.
void reputation(int16_t amount);
// XP a (level b): to the party, with the message.
void xp(int16_t amount, int16_t level);
// quest q received, quest q completed.
void quest_received(int16_t quest);
void quest_completed(int16_t quest);
// status t a to members 0-3 (with flag 0 or 1).
void status_to_members(int16_t status, int16_t amount, int16_t flag = 0);
// study spell s/k (level v, requirement m).
void study(int16_t school, int16_t spell, int16_t level, int16_t requirement);
// revive: every unconscious member comes to with 3d8 health.
void revive();
// shop k (adjustment a), title, description: opens the shop window.
void shop(int16_t shop, int16_t adjustment, const char* title, const char* description = "");
// status t a to the members 0-3 on the level: as status_to_members, for the party slots 0-3
// that are present (in a town, on the current level).
void status_to_present_members(int16_t status, int16_t amount, int16_t flag = 0);

// ---- Wandering groups ----

// The outcomes of a meeting.
inline constexpr bool fight = true;
inline constexpr bool no_fight = false;
// remove the group: the group met or fought leaves the map.
void remove_group();

// ---- Rows of one shape, as tables read by one loop ----

// The running case's flag row or code, where a row names "the flag" or "SDF t,n".
inline constexpr int16_t kThe = -1;

// Enter town u at (x, y), entrance e.
struct door_row {
  int16_t special;
  int16_t town;
  int16_t x;
  int16_t y;
  int16_t entrance;
};
// From day D (override o): message P (k) once (flag SDF row,column; kThe for the flag's row or
// the special's own column).
struct notice_row {
  int16_t special;
  int16_t day;
  int16_t override_event;
  int16_t first;
  int16_t count;
  int16_t flag_row = kThe;
  int16_t flag_column = kThe;
};
// find P (k): item t, coins m (the flag).
struct find_row {
  int16_t special;
  int16_t first;
  int16_t count;
  int16_t item = -1;
  int16_t coins = 0;
};
// Runs the row of the running case's code, if the table has one; true when it had.
bool run_row(std::span<const door_row> rows);
bool run_row(std::span<const notice_row> rows);
bool run_row(std::span<const find_row> rows);
// To town u (entrance e) at (x, y), outdoors at (ox, oy).
struct way_row {
  int16_t special;
  int16_t town;
  int16_t x;
  int16_t y;
  int16_t entrance;
  int16_t outdoor_x;
  int16_t outdoor_y;
};
bool run_row(std::span<const way_row> rows);

}  // namespace terms
