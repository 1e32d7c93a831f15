/*
 * Fills the global definition tables from tokenised definition scripts. load_scen_data() loads
 * each named file into a script object and gives it to a fresh DefinitionParser, whose run()
 * checks the header and then hands the token at the current position to the reader for its type. A
 * block keyword selects the kind and record that later field lines write to, so a field ahead of
 * the first block is an error. Field readers find the target bytes through the binding tables.
 * They share the position at_, the open kind kind_ and last_, the record last opened of each kind.
 */
#include "script/definition_parser.h"

#include <array>
#include <cstring>
#include <string>

#include "script/definition_bindings.h"
#include "script/definition_field_tables.h"
#include "script/definitions.h"
#include "script/keyword_tables.h"
#include "script/script_object.h"
#include "ui/message_log.h"
#include "world/session_state.h"

uint8_t g_scen_data_loaded = 0;

namespace {

// For each name of a field table, the index of its binding, -1 for the names no block takes.
// Built at compile time, so a binding whose name is missing from the table does not compile.
template <typename Binding, size_t N, size_t M>
constexpr std::array<int16_t, M> index_bindings(const Binding (&bindings)[N],
                                                const std::string_view (&names)[M]) {
  std::array<int16_t, M> map{};
  // Zero is a valid binding index, so the entries need -1 to mean unbound.
  for (int16_t& entry : map) entry = -1;
  for (size_t i = 0; i < N; ++i) {
    const int index = find_keyword(names, bindings[i].name);
    // Reaching a throw stops the evaluation from being a constant expression, which is how a
    // missing name turns into a build error for the constexpr maps below.
    if (index < 0) throw "a binding names a field that is not in the table";
    // If two bindings carried the same name, the later one would take the entry, so a field name
    // can serve one block kind only.
    map[index] = static_cast<int16_t>(i);
  }
  return map;
}

constexpr auto kDataBindingOf = index_bindings(kDataBindings, kDataFields);
constexpr auto kArrayBindingOf = index_bindings(kArrayBindings, kArrayFields);
constexpr auto kStringBindingOf = index_bindings(kStringBindings, kStringFields);
// import shares the data field table but has no plain target: data_field() handles it before it
// looks at the bindings.
constexpr int kImportField = find_keyword(kDataFields, "import");
static_assert(kImportField >= 0);

// One table of definition records, seen as bytes.
struct def_table {
  unsigned char* base;
  size_t record_size;
  int16_t blocks;  // block numbers 0 .. blocks - 1 are accepted
  // Length of the array. It bounds the source of an import, while blocks bounds the numbers a
  // block may open.
  int16_t records;
  const char* range_error;
};

constexpr const char* kValueRange = "Scenario script error: Value out of range in line ";

template <typename Def, size_t N>
def_table table_of(Def (&table)[N], int16_t blocks, const char* range_error) {
  // The record type is dropped here, so records are later copied as raw bytes; they must stay
  // trivially copyable.
  return {reinterpret_cast<unsigned char*>(table), sizeof(Def), blocks, static_cast<int16_t>(N),
          range_error};
}

// By block kind; kind 0 (none) and 9 (scenario data) have no records.
def_table def_table_of(int16_t kind) {
  // block() and the field readers turn away kinds 0 and 9 before asking for a table, so the null
  // base of the default case is not used for an address.
  switch (kind) {
    case kDefCreature:
      return table_of(g_creature_defs, kNumCreatureDefs, kValueRange);
    case kDefFloor:
      return table_of(g_floor_defs, 256, "Scenario script error: Floor type out of range in line ");
    case kDefTerrain:
      return table_of(g_terrain_defs, 370, "Scenario script error: Ter type out of range in line ");
    case kDefItem:
      return table_of(g_item_defs, 600, kValueRange);
    case kDefObject:
      return table_of(g_object_defs, 370, kValueRange);
    case kDefAbility:
      return table_of(g_ability_defs, 256,
                      "Scenario script error: Abil type out of range in line ");
    case kDefSfx:
      return table_of(g_sfx_defs, kNumSfxDefs, kValueRange);
    case kDefTemplate:
      return table_of(g_template_defs, 400, kValueRange);
    case kDefProjectile:
      return table_of(g_projectile_defs, kNumProjectileDefs, kValueRange);
    default:
      return {nullptr, 0, 0, 0, nullptr};
  }
}

// Narrow fields keep the low bits of the value: 300 in a one-byte field becomes 44, and -1 becomes
// 255. memcpy is used because the field is a plain byte address with no promise of alignment or
// type.
void store_value(unsigned char* field, int width, int32_t value) {
  if (width == 1) {
    const uint8_t byte = static_cast<uint8_t>(value);
    std::memcpy(field, &byte, 1);
  } else if (width == 2) {
    const int16_t word = static_cast<int16_t>(value);
    std::memcpy(field, &word, 2);
  } else {
    std::memcpy(field, &value, 4);
  }
}

// One instance serves one file. The kind and the last opened records therefore start empty for
// each file, and a first block does not copy from a record opened in the previous one.
class DefinitionParser {
 public:
  explicit DefinitionParser(const script_object& script) : s_(script) {
    for (int16_t& record : last_) record = -1;
  }

  bool run() {
    if (s_.kind != kScriptData || !s_.tokens) {
      add_log_message("Error: Tried to parse invalid scenario data file.", kLogOrdinary);
      return false;
    }
    if (!is(0, kTokenBlock, 0) || tok(1).type != kTokenSemicolon) {
      add_log_message("Error: Scenario data file bad header.", kLogOrdinary);
      return false;
    }
    at_ = 2;
    // Each reader must either move at_ forward or return false; otherwise this loop would not end.
    while (tok(at_).type != kTokenUnused) {
      bool ok;
      switch (tok(at_).type) {
        case kTokenBlock:
          ok = block();
          break;
        case kTokenDataField:
          ok = data_field();
          break;
        case kTokenArrayField:
          ok = array_field();
          break;
        case kTokenStringField:
          ok = string_field();
          break;
        case kTokenSemicolon:
          // Takes stray semicolons and also those that end array and string lines, since
          // array_field() and string_field() stop just before theirs.
          ++at_;
          ok = true;
          break;
        default:
          ok = error("Scenario script error: Improper command in line ", at_);
          break;
      }
      if (!ok) return false;
    }
    return true;
  }

 private:
  // Tokens past the array read as unused, so a full array ends the walk safely.
  script_token tok(int32_t i) const {
    return i >= 0 && i < s_.token_count ? s_.tokens[i] : script_token{0, 0, 0};
  }
  bool is(int32_t i, int16_t type, int16_t value) const {
    return tok(i).type == type && tok(i).value == value;
  }

  // The text, the line of the token at i (of the one before when i is past the end), the
  // file (three are read one after another) and ".".
  bool error(const char* text, int32_t i) {
    const int16_t line = tok(i).type != kTokenUnused ? tok(i).line : tok(i - 1).line;
    // The bounded length copes with a name that fills its array without a terminator.
    const std::string name(s_.name, strnlen(s_.name, sizeof s_.name));
    add_log_message_wrapped(text + std::to_string(line) + " of " + name + ".", kLogOrdinary);
    return false;
  }

  bool expect(int32_t i, int16_t type, const char* text) {
    return tok(i).type == type || error(text, i);
  }

  // Does no range check: the number has to be tested against the table first, as block() and
  // data_field() do.
  unsigned char* record(int16_t kind, int16_t number) const {
    const def_table table = def_table_of(kind);
    return table.base + table.record_size * number;
  }
  // Valid once a block with a record is open. block() sets last_ and kind_ together after the
  // range check; scenario data sets kind_ alone, and the field readers refuse that kind before
  // they get here.
  unsigned char* current_record() const { return record(kind_, last_[kind_]); }

  bool block() {
    const int16_t kind = tok(at_).value;
    if (kind > kDefProjectile)
      return error("Scenario script error: Improper block definer in line ", at_);
    if (kind == 0) return error("Scenario script error: Extra beginscenscript in line ", at_);
    ++at_;
    // Scenario data takes no number and has no record. The kind is still remembered, so fields
    // that follow are reported as out of place, not as lacking a block.
    if (kind == kDefScenData) {
      kind_ = kDefScenData;
      return true;
    }
    if (!expect(at_, kTokenNumber, "Scenario script error: Missing number in line ")) return false;
    const int16_t number = tok(at_).value;
    const def_table table = def_table_of(kind);
    if (number < 0 || number >= table.blocks) return error(table.range_error, at_);
    // After item 5, opening item 6 first copies 5 into 6, so the script needs to give the
    // differences only. The first block of a kind in a file keeps what its record already holds,
    // and templates are not copied. Reopening the same number skips the copy, as memcpy must not
    // be given overlapping memory.
    if (kind != kDefTemplate && last_[kind] >= 0) {
      // A new block starts as a copy of the one opened before it.
      if (last_[kind] != number)
        std::memcpy(record(kind, number), record(kind, last_[kind]), table.record_size);
      // Effect steps are not inherited. They are cleared after the copy, and also when the ability
      // opened last is opened again.
      if (kind == kDefAbility)
        for (ability_node& node : g_ability_defs[number].nodes) clear_ability_node(node);
    }
    last_[kind] = number;
    kind_ = kind;
    ++at_;
    if (!expect(at_, kTokenSemicolon, "Scenario script error: Missing semicolon in line "))
      return false;
    ++at_;
    return true;
  }

  bool data_field() {
    const int32_t field_at = at_;
    const int16_t field = tok(at_).value;
    if (kind_ == kDefNone)
      return error("Scenario script error: Unexpected variable definer in line ", at_);
    // The shape is field, "=", number, ";". The first three are checked before anything is
    // written; at_ stays on the field until the value is stored.
    if (!expect(at_ + 1, kTokenAssign, "Scenario script error: Missing = in line ") ||
        !expect(at_ + 2, kTokenNumber, "Scenario script error: Missing value in line "))
      return false;
    const int16_t value = tok(at_ + 2).value;
    if (field == kImportField) {
      if (kind_ == kDefTemplate || kind_ == kDefScenData)
        return error("Scenario script error: Out of place import command in line ", field_at);
      const def_table table = def_table_of(kind_);
      if (value < 0 || value >= table.records) return error(kValueRange, at_ + 2);
      // Import replaces the whole record, including fields set earlier in the same block, so lines
      // meant to differ must follow it. Unlike opening a block, it brings an ability's effect
      // steps along. Importing the record into itself is skipped because the memory would overlap.
      if (value != last_[kind_])
        std::memcpy(current_record(), record(kind_, value), table.record_size);
    } else {
      if (kind_ == kDefScenData)
        return error("Scenario script error: Out of place variable definer in line ", field_at);
      // Two tests are needed: the name must have a binding at all, and that binding must belong to
      // the open kind, or the offset would be applied to a record of another type.
      const int16_t b = field >= 0 && field < kNumDataFields ? kDataBindingOf[field] : -1;
      if (b < 0 || kDataBindings[b].kind != kind_)
        return error("Scenario script error: Assignment error in line ", field_at);
      const data_binding& binding = kDataBindings[b];
      unsigned char* target = current_record() + binding.offset;
      if (binding.rule == kRulePlain) {
        store_value(target, binding.width, value);
      } else {
        // Size rules pass the value through round_def_size() and store 16 bits whatever the
        // binding's width. kRuleSizeBoth writes the same result to the next two bytes, so the
        // second size must directly follow the first in the record.
        store_value(target, 2, round_def_size(value));
        if (binding.rule == kRuleSizeBoth) store_value(target + 2, 2, round_def_size(value));
      }
    }
    at_ += 3;
    if (!expect(at_, kTokenSemicolon, "Scenario script error: Missing semicolon in line "))
      return false;
    ++at_;
    return true;
  }

  bool array_field() {
    const int32_t field_at = at_;
    const int16_t field = tok(at_).value;
    if (kind_ == kDefNone)
      return error("Scenario script error: Unexpected array definer in line ", at_);
    if (!expect(at_ + 1, kTokenNumber, "Scenario script error: Missing array member in line ") ||
        !expect(at_ + 2, kTokenAssign, "Scenario script error: Missing = in line ") ||
        !expect(at_ + 3, kTokenNumber, "Scenario script error: Missing value in line "))
      return false;
    if (kind_ != kDefCreature && kind_ != kDefItem && kind_ != kDefAbility && kind_ != kDefTemplate)
      return error("Scenario script error: Out of place array definer in line ", field_at);
    const int16_t b = field >= 0 && field < kNumArrayFields ? kArrayBindingOf[field] : -1;
    if (b < 0 || kArrayBindings[b].kind != kind_)
      return error("Scenario script error: Array assignment error in line ", field_at);
    const array_binding& binding = kArrayBindings[b];
    int32_t index = tok(at_ + 1).value;
    // With a count of 4, a clamping binding turns index 9 into 3 and -2 into 0; other bindings
    // refuse both.
    if (binding.clamp_index) {
      index = index < 0 ? 0 : (index >= binding.count ? binding.count - 1 : index);
    } else if (index < 0 || index >= binding.count) {
      // The record has no such element: refused rather than written past the array.
      return error("Scenario script error: Array assignment error in line ", at_ + 1);
    }
    // The stride may be larger than the two bytes written, which lets a binding reach one member
    // in an array of structs: offset 40, stride 8 and index 2 give byte 56.
    store_value(current_record() + binding.offset + binding.stride * index, 2, tok(at_ + 3).value);
    at_ += 4;
    return true;
  }

  bool string_field() {
    const int32_t field_at = at_;
    const int16_t field = tok(at_).value;
    if (kind_ == kDefNone)
      return error("Scenario script error: Unexpected string definer in line ", at_);
    if (!expect(at_ + 1, kTokenAssign, "Scenario script error: Missing = in line ") ||
        !expect(at_ + 2, kTokenString, "Scenario script error: Missing string in line "))
      return false;
    const int16_t slot = tok(at_ + 2).value;
    const char* text = slot >= 0 && slot < kScriptStrings ? s_.strings[slot] : nullptr;
    if (!text) {
      add_log_message("Internal string error 1", kLogOrdinary);
      return false;
    }
    if (kind_ == kDefScenData)
      return error("Scenario script error: Out of place string in line ", field_at);
    const int16_t b = field >= 0 && field < kNumStringFields ? kStringBindingOf[field] : -1;
    if (b < 0 || kStringBindings[b].kind != kind_)
      return error("Scenario script error: String assignment error in line ", field_at);
    const string_binding& binding = kStringBindings[b];
    // At most cut characters are copied and a zero is added, so the field needs cut + 1 bytes.
    // With a cut of 20, a text of 25 characters keeps 20 and the zero goes to index 20.
    const size_t length = strnlen(text, binding.cut);
    char* target = reinterpret_cast<char*>(current_record() + binding.offset);
    std::memcpy(target, text, length);
    target[length] = 0;
    at_ += 3;
    return true;
  }

  // Held by reference, so the script must outlive the parser.
  const script_object& s_;
  int32_t at_ = 0;
  int16_t kind_ = kDefNone;
  int16_t last_[kDefProjectile + 1];  // per kind, the record last opened in this file, -1 none
};

constexpr const char* kDefinitionFiles[] = {"q3floorster.txt", "q3itemschars.txt",
                                            "q3objsmisc.txt"};

}  // namespace

bool parse_scen_data_script(const script_object& script) {
  return DefinitionParser(script).run();
}

void load_scen_data() {
  if (g_scen_data_loaded) return;
  for (const char* name : kDefinitionFiles) {
    script_object* script = new_script();
    if (!script) {
      add_log_message("Major Error 1: Couldn't initialize scen data.", kLogOrdinary);
      // Leaves g_scen_data_loaded clear, so a later call starts again from the first file.
      return;
    }
    load_script(*script, name, kScriptData);
    parse_scen_data_script(*script);
    // The tables hold copies of the numbers and texts, so nothing in them points into the script
    // once it is freed.
    free_script(script);
  }
  g_scen_data_loaded = 1;
}

KEEP_LOADED_STATE(g_scen_data_loaded);
