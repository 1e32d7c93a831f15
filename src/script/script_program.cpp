// The shared program of a script file: made once from the first script that loads the file,
// then borrowed by every script object of the same file.
#include "script/script_program.h"

#include <cstring>
#include <new>

#include "script/script_compiler.h"
#include "script/keyword_tables.h"

namespace {

constexpr int16_t kBlockBody = block_keyword("body");
constexpr int16_t kBlockBeginState = block_keyword("beginstate");
static_assert(kBlockBody >= 0 && kBlockBeginState >= 0);

// A request larger than this gets a block of its own exact size; smaller ones share a block.
constexpr size_t kArenaBlockBytes = 16 * 1024;

bool is_block(const script_token& t, int16_t keyword) {
  return t.type == kTokenBlock && t.value == keyword;
}

// The body's states, in the order a scan of the tokens meets them.
void find_states(script_program& p) {
  // Without a body keyword followed by a semicolon this returns early, leaving states_ok false and
  // the list empty.
  const script_token* t = p.tokens;
  const int32_t n = p.token_count;
  int32_t i = 0;
  while (i < n && !is_block(t[i], kBlockBody)) ++i;
  if (i + 1 >= n || t[i + 1].type != kTokenSemicolon) return;
  p.states_ok = true;
  for (i += 2; i < n; ++i) {
    if (!is_block(t[i], kBlockBeginState)) continue;
    if (i + 1 >= n || t[i + 1].type != kTokenNumber) {
      // States found before the faulty beginstate stay in the list; nothing after it is looked at.
      p.states_cut = true;
      return;
    }
    ++i;
    // With beginstate at index 50 and its number at 51, the semicolon is expected at 52 and start
    // becomes 53. A missing semicolon is recorded, not refused, and a repeated number gets a
    // second entry.
    const bool semicolon = i + 1 < n && t[i + 1].type == kTokenSemicolon;
    p.states.push_back({t[i].value, semicolon, i + 2});
  }
}

// The variables as declared (names and starting values), between a script and its program.
template <class To, class From>
void copy_variables(To& to, const From& from) {
  // The string variable's value is left out because it is an owned pointer: each side needs its
  // own copy.
  std::memcpy(to.int_names, from.int_names, sizeof to.int_names);
  std::memcpy(to.int_values, from.int_values, sizeof to.int_values);
  std::memcpy(to.loc_name, from.loc_name, sizeof to.loc_name);
  std::memcpy(to.loc_value, from.loc_value, sizeof to.loc_value);
  std::memcpy(to.string_name, from.string_name, sizeof to.string_name);
}

// Null comes back both for a null text and for short memory, so callers test the source first to
// tell them apart.
char* copy_string(const char* text) {
  if (text == nullptr) return nullptr;
  const size_t length = std::strlen(text);
  char* copy = new (std::nothrow) char[length + 1];
  if (copy != nullptr) std::memcpy(copy, text, length + 1);
  return copy;
}

}  // namespace

void* program_arena::take(size_t bytes) {
  // Sizes are rounded up to whole alignment cells, so the next piece starts aligned too: with
  // 16-byte cells, 20 bytes take 32.
  bytes = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) *
          sizeof(std::max_align_t);
  if (bytes == 0) bytes = sizeof(std::max_align_t);
  // The first call lands here as well, since both counters are 0. The unused rest of the old block
  // is given up, and earlier pieces stay put because the vector moves only the pointers.
  if (used_ + bytes > capacity_) {
    const size_t size = bytes > kArenaBlockBytes ? bytes : kArenaBlockBytes;
    const size_t cells = size / sizeof(std::max_align_t);
    std::unique_ptr<std::max_align_t[]> block(new (std::nothrow) std::max_align_t[cells]());
    if (!block) return nullptr;
    blocks_.push_back(std::move(block));
    used_ = 0;
    capacity_ = size;
  }
  void* at = reinterpret_cast<char*>(blocks_.back().get()) + used_;
  used_ += bytes;
  return at;
}

void make_script_program(script_object& s, bool quiet_load) {
  if (s.program != nullptr || s.tokens == nullptr) return;
  script_program* p = new (std::nothrow) script_program;
  if (p == nullptr) return;
  p->kind = s.kind;
  p->tokens = s.tokens;
  p->token_count = s.token_count;
  // Only the pointers are copied. The script remains the owner until s.program is set below.
  std::memcpy(p->strings, s.strings, sizeof p->strings);
  copy_variables(*p, s);
  p->quiet_load = quiet_load;
  if (s.string_value != nullptr && (p->string_value = copy_string(s.string_value)) == nullptr) {
    // This frees the bare structure, not the tokens and strings it points to, which still belong
    // to the script.
    delete p;
    return;
  }
  find_states(*p);
  // From here the program owns the tokens and literals; its starting count of 1 stands for this
  // script.
  s.program = p;
  compile_script_states(*p);
}

bool adopt_script_program(script_object& s, script_program& p) {
  // The one step that can fail comes first, so a failure leaves the script untouched. The script
  // must be fresh: its old pointers are overwritten without being freed.
  char* string_value = nullptr;
  if (p.string_value != nullptr && (string_value = copy_string(p.string_value)) == nullptr)
    return false;
  retain_script_program(p);
  s.program = &p;
  s.kind = p.kind;
  s.tokens = p.tokens;
  s.token_count = p.token_count;
  std::memcpy(s.strings, p.strings, sizeof s.strings);
  copy_variables(s, p);
  s.string_value = string_value;
  return true;
}

void retain_script_program(script_program& p) { ++p.refs; }

void release_script_program(script_program* p) {
  // The tokens and strings go with the last holder, so a script must not use its borrowed pointers
  // after releasing.
  if (p == nullptr || --p->refs > 0) return;
  for (char*& text : p->strings) delete[] text;
  delete[] p->tokens;
  delete[] p->string_value;
  delete p;
}
