// The training and statistics screen: one modal window for one party member that spends the
// points stored by level-ups (base statistics, then skills, then traits), shows the character's
// statistics, or serves as the character editor. Changes are made on the live party records;
// Cancel puts back the copies of party slots 0..3 taken on opening.
#pragma once

#include <cstdint>

#include "world/char_record.h"
#include "world/geometry.h"  // screen_rect

// Modes.
inline constexpr int16_t kTrainingSpend = 0;        // spend level-up points
inline constexpr int16_t kTrainingEditor = 1;       // the character editor
inline constexpr int16_t kTrainingView = 2;         // view statistics
inline constexpr int16_t kTrainingViewSpells = 3;   // spells page of the view
inline constexpr int16_t kTrainingEditSpells = 4;   // spells page of the editor

// Tabs.
inline constexpr int16_t kTabLowSkills = 0;   // skills below 18
inline constexpr int16_t kTabHighSkills = 1;  // skills 18 and up
inline constexpr int16_t kTabTraits = 2;

// Spending stages.
inline constexpr int16_t kStageStatistics = 0;
inline constexpr int16_t kStageSkills = 1;
inline constexpr int16_t kStageTraits = 2;

inline constexpr int16_t kFirstSkill = 4;
inline constexpr int16_t kTrainableSkills = 28;  // statistic slots 0..27
inline constexpr int16_t kFirstPlayerlessTrait = 60;
inline constexpr int16_t kTraitListRows = 16;
inline constexpr int kTrainingHelpBytes = 512;

// Key codes and window rectangles (relative to the window).
inline constexpr int16_t kTrainingOkKey = 100;
inline constexpr int16_t kTrainingCancelKey = 101;
inline constexpr screen_rect kTrainingOk = {567, 633, 613, 679};
inline constexpr screen_rect kTrainingCancel = {567, 587, 613, 633};
inline constexpr screen_rect kTrainingPortrait = {41, 37, 120, 116};
inline constexpr screen_rect kTrainingTabs[3] = {{44, 334, 84, 445}, {44, 444, 84, 555}, {44, 555, 84, 666}};
inline constexpr screen_rect kSeeSpellsLine = {513, 37, 533, 304};
inline constexpr screen_rect kSeeStatisticsLine = {524, 490, 544, 757};
inline constexpr screen_rect kPartyUpButton = {536, 222, 556, 252};
inline constexpr screen_rect kPartyDownButton = {536, 254, 556, 307};

extern int16_t g_training_char;
extern int16_t g_training_mode;
extern int16_t g_training_stage;
extern int16_t g_training_tab;
extern int16_t g_stat_points;
extern int16_t g_skill_points;
extern int16_t g_trait_points;
extern int16_t g_skill_raises_left[kTrainableSkills];
extern char g_training_help[kTrainingHelpBytes];
extern int16_t g_trait_list[kCharTraits];
extern char_record g_char_backups[4];

// Opens the window for party slot char_slot; return_state is the UI state restored on closing.
// A view of a usable character with unspent points becomes the spending mode.
void open_training_screen(int16_t mode, int16_t return_state, int16_t char_slot);
// cancel 0 keeps the changes, 1 restores party slots 0..3 from the copies taken on opening.
void close_training_screen(int16_t cancel);
void draw_training_screen(screen_rect origin);
// The icon of skill 4..27 in its cell, with its value on a badge when above 0.
void draw_skill_cell(int16_t skill, int16_t value, screen_rect origin);
// code -1 with a point relative to the window, 100 OK (Return), 101 Cancel (Escape).
void click_training_screen(int16_t code, int16_t x, int16_t y);

// The trait row 0..15 of the traits tab shows (by the scroll position), -1 none.
int16_t trait_in_row(int16_t row);
// Skill 4..27 lies on the tab shown (tab 0 below 18, tab 1 from 18; none on the traits tab).
bool skill_on_current_tab(int16_t skill);
// The party slot the Up (step -1) or Down (+1) button exchanges the shown character with; -1
// when the button is not offered (a lone member, the first slot, or nobody further down).
int16_t party_order_partner(int16_t step);

// The rules. With report set a refusal writes its reason into the help text.
bool can_raise_skill(int16_t skill, bool report);
bool can_lower_skill(int16_t skill, bool report);
// Whether the shown character may take a rank of the trait now; the reason for a refusal goes
// into reason (at least kTrainingHelpBytes) when given.
bool trait_allowed(int16_t trait, char* reason);
// The traits the traits tab lists: held ones (and, when spending, those allowed now) first.
void build_trait_list();
// Sparkles closing in on the centre of a button of the window (relative to the window).
void sparkle_at_button(int16_t count, int16_t turn, screen_rect button);
// Frees the skill tab's page picture (loaded again when drawn).
void free_tab_page();
// The highest rank of a trait the player can have (0: no such trait).
int16_t trait_max_rank(int16_t trait);
