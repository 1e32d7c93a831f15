// The case tables of the hard-coded encounters: one function per town handler, per group of
// outdoor sections and per range of wandering-group encounters, each in its own file and
// written in the words of encounter_terms.h. The frames reach them through fixed tables (the
// town handler list, the section groups, the encounter ranges), so a table adds its cases by
// filling its own function and touches no shared switch.
#pragma once

#include <cstdint>

// ---- Outdoor spots: code n (1..99) of outdoor section s, by groups of 18 sections ----
// A code without a case does nothing. Sections 0..17, 18..35, 36..53, 54..71, 72..89.
void outdoor_spots_0(int16_t section, int16_t code);
void outdoor_spots_18(int16_t section, int16_t code);
void outdoor_spots_36(int16_t section, int16_t code);
void outdoor_spots_54(int16_t section, int16_t code);
void outdoor_spots_72(int16_t section, int16_t code);

// ---- Wandering groups: the meeting (true: fight) and the after-battle cases ----
// A number without a meeting case fights; one without an after-battle case does nothing.
bool group_meetings_1(int16_t encounter);    // encounters 1..399
bool group_meetings_400(int16_t encounter);  // encounters 400..1005
void group_after_battle(int16_t encounter);

// ---- Town handlers: town_specials_<t>(n), t the lowest town the handler serves ----
// Declared for every handler town; the town handler list names those that are written.
bool town_specials_0(int16_t special);
bool town_specials_4(int16_t special);
bool town_specials_8(int16_t special);
bool town_specials_12(int16_t special);
bool town_specials_16(int16_t special);
bool town_specials_21(int16_t special);
bool town_specials_22(int16_t special);
bool town_specials_23(int16_t special);
bool town_specials_24(int16_t special);
bool town_specials_25(int16_t special);
bool town_specials_26(int16_t special);
bool town_specials_27(int16_t special);
bool town_specials_28(int16_t special);
bool town_specials_29(int16_t special);
bool town_specials_30(int16_t special);
bool town_specials_31(int16_t special);
bool town_specials_32(int16_t special);
bool town_specials_33(int16_t special);
bool town_specials_34(int16_t special);
bool town_specials_35(int16_t special);
bool town_specials_36(int16_t special);
bool town_specials_37(int16_t special);
bool town_specials_38(int16_t special);
bool town_specials_40(int16_t special);
bool town_specials_41(int16_t special);
bool town_specials_42(int16_t special);
bool town_specials_43(int16_t special);
bool town_specials_44(int16_t special);
bool town_specials_45(int16_t special);
bool town_specials_46(int16_t special);
bool town_specials_47(int16_t special);
bool town_specials_48(int16_t special);
bool town_specials_49(int16_t special);
bool town_specials_50(int16_t special);
bool town_specials_51(int16_t special);
bool town_specials_52(int16_t special);
bool town_specials_53(int16_t special);
bool town_specials_54(int16_t special);
bool town_specials_55(int16_t special);
bool town_specials_56(int16_t special);
bool town_specials_57(int16_t special);
bool town_specials_58(int16_t special);
bool town_specials_59(int16_t special);
bool town_specials_60(int16_t special);
bool town_specials_61(int16_t special);
bool town_specials_62(int16_t special);
bool town_specials_63(int16_t special);
bool town_specials_64(int16_t special);
bool town_specials_65(int16_t special);
bool town_specials_69(int16_t special);
bool town_specials_70(int16_t special);
bool town_specials_71(int16_t special);
bool town_specials_72(int16_t special);
bool town_specials_73(int16_t special);
bool town_specials_74(int16_t special);
bool town_specials_75(int16_t special);
bool town_specials_76(int16_t special);
bool town_specials_77(int16_t special);
bool town_specials_78(int16_t special);
bool town_specials_79(int16_t special);
bool town_specials_80(int16_t special);
bool town_specials_81(int16_t special);
bool town_specials_82(int16_t special);
bool town_specials_85(int16_t special);
bool town_specials_86(int16_t special);
bool town_specials_87(int16_t special);
bool town_specials_88(int16_t special);
bool town_specials_89(int16_t special);
bool town_specials_90(int16_t special);
bool town_specials_91(int16_t special);
bool town_specials_92(int16_t special);
bool town_specials_93(int16_t special);
bool town_specials_94(int16_t special);
bool town_specials_96(int16_t special);
bool town_specials_98(int16_t special);
bool town_specials_99(int16_t special);
bool town_specials_101(int16_t special);
bool town_specials_102(int16_t special);
bool town_specials_103(int16_t special);
bool town_specials_104(int16_t special);
bool town_specials_105(int16_t special);
bool town_specials_106(int16_t special);
bool town_specials_109(int16_t special);
bool town_specials_110(int16_t special);
bool town_specials_111(int16_t special);
bool town_specials_120(int16_t special);
bool town_specials_122(int16_t special);
bool town_specials_123(int16_t special);
bool town_specials_124(int16_t special);
bool town_specials_125(int16_t special);
bool town_specials_126(int16_t special);
bool town_specials_128(int16_t special);
bool town_specials_133(int16_t special);
bool town_specials_138(int16_t special);
bool town_specials_146(int16_t special);
bool town_specials_150(int16_t special);
bool town_specials_159(int16_t special);
bool town_specials_163(int16_t special);
bool town_specials_164(int16_t special);
bool town_specials_173(int16_t special);
bool town_specials_174(int16_t special);
