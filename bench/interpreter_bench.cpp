// The interpreter against Lua 5.4 in the same run: a state that loops 10,000 times over
// arithmetic and comparisons, a straight-line state of 100 statements run once per call (as
// creature scripts run every turn), and a loop whose body holds 32 expressions. The Lua code is
// interpreter_loop.lua (the loop) and Lua made here from the same statement table as the scripts.
// Each script benchmark also times its Lua twin for as many calls and gives the ratio of the two
// processor times as the counter x_lua.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "cpu_time.h"
#include "script/interpreter.h"
#include "script/script_object.h"

#ifdef QUELLAN_HAVE_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace {

// ---- The scripts and their Lua twins, from one table ----

// One statement in both languages; "#" stands for a number that differs from copy to copy.
struct twin_statement {
  const char* script;
  const char* lua;
};

std::string fill(const char* pattern, int number) {
  std::string out;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '#')
      out += std::to_string(number);
    else
      out += *p;
  }
  return out;
}

// Straight-line statements over a..d; values stay small and non-negative where the two
// languages' division and remainder differ.
constexpr twin_statement kStraight[] = {
    {"a = (a + #) % 1000;", "a = (a + #) % 1000"},
    {"if (a > 500) b = b + 1; else b = b - 1;", "if a > 500 then b = b + 1 else b = b - 1 end"},
    {"c = a * 3 - b;", "c = a * 3 - b"},
    {"d = (c + b) % 97 + a / 7;", "d = (c + b) % 97 + a // 7"},
};
// Expressions of the loop body over i and a..d.
constexpr twin_statement kBody[] = {
    {"a = (a + i * #) % 1000;", "a = (a + i * #) % 1000"},
    {"b = (b + a) % 997;", "b = (b + a) % 997"},
    {"c = a * 3 - b;", "c = a * 3 - b"},
    {"d = (c + b) % 97 + a / 7;", "d = (c + b) % 97 + a // 7"},
};

struct twin_code {
  std::string script;
  std::string lua;
};

// Statement k of the table, cycling, in both languages.
void add_statements(twin_code& code, const twin_statement* table, int table_size, int count,
                    const char* indent) {
  for (int k = 0; k < count; ++k) {
    const twin_statement& t = table[k % table_size];
    const int number = 1 + k / table_size;
    code.script += indent + fill(t.script, number) + "\n";
    code.lua += indent + fill(t.lua, number) + "\n";
  }
}

// 100 statements: four that start the variables, then 96 from the table.
twin_code straight_code() {
  twin_code code;
  code.script =
      "beginzonescript;\nvariables;\nint a, b, c, d;\nbody;\nbeginstate 0;\n"
      "a = 0;\nb = 100;\nc = 0;\nd = 0;\n";
  code.lua = "return function()\nlocal a, b, c, d = 0, 100, 0, 0\n";
  add_statements(code, kStraight, 4, 96, "");
  code.script += "break;\n";
  code.lua += "return a + b + c + d\nend\n";
  return code;
}

// A loop of 997 turns whose body holds 32 expression statements besides its counter.
twin_code body32_code() {
  twin_code code;
  code.script =
      "beginzonescript;\nvariables;\nint i, a, b, c, d;\nbody;\nbeginstate 0;\n"
      "i = 0;\na = 0;\nb = 0;\nc = 0;\nd = 0;\nwhile (i < 997) {\n  i = i + 1;\n";
  code.lua = "return function()\nlocal i, a, b, c, d = 0, 0, 0, 0, 0\nwhile i < 997 do\n  i = i + 1\n";
  add_statements(code, kBody, 4, 32, "  ");
  code.script += "}\nbreak;\n";
  code.lua += "end\nreturn a + b + c + d\nend\n";
  return code;
}

// The loop of interpreter_loop.lua: counts i to 10000 and folds each turn into s.
std::string loop_script(const std::string& turn) {
  return "beginzonescript;\nvariables;\nint i, s;\nbody;\nbeginstate 0;\n"
         "  i = 0;\n  s = 0;\n  while (i < 10000) {\n    i = i + 1;\n" +
         turn + "  }\nbreak;\n";
}
const char kLoopTurn[] =
    "    s = (s + i * 3) % 1000;\n"
    "    if (s > 500)\n"
    "      s = s - 7;\n";

// ---- Lua ----

#ifdef QUELLAN_HAVE_LUA
// The Lua state with the twins in the registry table "twins" (loop, straight, body32).
lua_State* lua_twins() {
  static lua_State* state = [] {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_newtable(L);
    lua_pushstring(L, straight_code().lua.c_str());
    lua_setfield(L, -2, "straight");
    lua_pushstring(L, body32_code().lua.c_str());
    lua_setfield(L, -2, "body32");
    lua_setglobal(L, "BENCH_TWINS");
    if (luaL_dofile(L, QUELLAN_BENCH_DIR "/interpreter_loop.lua") != LUA_OK) {
      lua_close(L);
      return static_cast<lua_State*>(nullptr);
    }
    lua_setfield(L, LUA_REGISTRYINDEX, "twins");
    return L;
  }();
  return state;
}

// Calls the twin once; its result.
int64_t call_twin(lua_State* L, const char* name) {
  lua_getfield(L, LUA_REGISTRYINDEX, "twins");
  lua_getfield(L, -1, name);
  lua_call(L, 0, 1);
  const int64_t result = lua_tointeger(L, -1);
  lua_pop(L, 2);
  return result;
}

// Processor milliseconds of `calls` calls of the twin, and its result; -1 without Lua.
double time_twin(const char* name, int64_t calls, int64_t& result) {
  lua_State* L = lua_twins();
  if (L == nullptr) return -1;
  const double start = thread_cpu_ms();
  for (int64_t k = 0; k < calls; ++k) result = call_twin(L, name);
  return thread_cpu_ms() - start;
}

void BM_Lua(benchmark::State& state, const char* name) {
  lua_State* L = lua_twins();
  if (L == nullptr) {
    state.SkipWithError("interpreter_loop.lua did not load");
    return;
  }
  int64_t result = 0;
  for (auto _ : state) result = call_twin(L, name);
  state.counters["result"] = static_cast<double>(result);
}
BENCHMARK_CAPTURE(BM_Lua, loop, "loop")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Lua, straight, "straight")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Lua, body32, "body32")->Unit(benchmark::kMicrosecond);
#else
double time_twin(const char*, int64_t, int64_t&) { return -1; }
#endif

// ---- The scripts ----

// Runs state 0 of the script once per iteration. `result` gives the script's answer to compare
// with its Lua twin's; `twin` names the twin (null: none).
template <typename Result>
void run_script(benchmark::State& state, const std::string& source, const char* twin,
                Result result) {
  std::vector<char> text(source.begin(), source.end());
  text.push_back(0);
  script_object script;
  init_script(script);
  std::strcpy(script.name, "bench.txt");
  if (!tokenize_script_buffer(script, text.data(), kScriptTown)) {
    state.SkipWithError("the script did not tokenize");
    return;
  }
  const double start = thread_cpu_ms();
  for (auto _ : state) {
    run_zone_script_state(0, script);
    benchmark::DoNotOptimize(script.int_values[1]);
  }
  const double script_ms = thread_cpu_ms() - start;
  const int64_t answer = result(script);
  if (script.error) state.SkipWithError("the script failed");
  state.counters["result"] = static_cast<double>(answer);
  if (twin != nullptr) {
    int64_t lua_answer = 0;
    const double lua_ms = time_twin(twin, state.iterations(), lua_answer);
    if (lua_ms > 0) {
      state.counters["x_lua"] = script_ms / lua_ms;
      if (lua_answer != answer) state.SkipWithError("the script and its Lua twin disagree");
    }
  }
  clear_script(script);
}

int64_t sum_of_vars(const script_object& script) {
  int64_t sum = 0;
  for (int16_t value : script.int_values) sum += value;
  return sum;
}

void BM_ScriptLoop10000(benchmark::State& state) {
  run_script(state, loop_script(kLoopTurn), "loop",
             [](const script_object& s) { return s.int_values[0] == 10000 ? s.int_values[1] : -1; });
}
BENCHMARK(BM_ScriptLoop10000)->Unit(benchmark::kMicrosecond);

// A state of 100 statements that runs once per call.
void BM_ScriptStraight100(benchmark::State& state) {
  run_script(state, straight_code().script, "straight", sum_of_vars);
}
BENCHMARK(BM_ScriptStraight100)->Unit(benchmark::kMicrosecond);

// A loop of 997 turns over a body of 32 expressions.
void BM_ScriptBody32(benchmark::State& state) {
  run_script(state, body32_code().script, "body32",
             [](const script_object& s) { return sum_of_vars(s) - s.int_values[0]; });
}
BENCHMARK(BM_ScriptBody32)->Unit(benchmark::kMicrosecond);

// The same loop calling built-in functions (a flag, dice, a no-parameter query) on every turn,
// so the dispatch through the function tables shows against the plain arithmetic above.
void BM_ScriptBuiltinLoop10000(benchmark::State& state) {
  run_script(state,
             loop_script("    s = (s + get_flag(4, 5) + get_ran(1, 1, 6) + difficulty) % 1000;\n"),
             nullptr, [](const script_object& s) { return s.int_values[0] == 10000 ? 0 : -1; });
}
BENCHMARK(BM_ScriptBuiltinLoop10000)->Unit(benchmark::kMicrosecond);

}  // namespace
