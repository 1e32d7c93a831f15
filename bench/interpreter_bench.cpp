// The interpreter on a state that loops 10,000 times over arithmetic and comparisons, run
// straight from its token list. The same loop in Lua 5.4 (interpreter_loop.lua) is the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "script/script_object.h"

namespace {

// A state that counts i to 10000 and folds each turn into s with the given statements.
const char kLoopHead[] =
    "beginzonescript;\n"
    "variables;\n"
    "int i, s;\n"
    "body;\n"
    "beginstate 0;\n"
    "  i = 0;\n"
    "  s = 0;\n"
    "  while (i < 10000) {\n"
    "    i = i + 1;\n";
const char kLoopTail[] =
    "  }\n"
    "break;\n";

// Runs the loop with the turn's statements.
void run_loop(benchmark::State& state, const std::string& turn) {
  const std::string source = kLoopHead + turn + kLoopTail;
  std::vector<char> text(source.begin(), source.end());
  text.push_back(0);
  script_object script;
  init_script(script);
  std::strcpy(script.name, "bench.txt");
  if (!tokenize_script_buffer(script, text.data(), kScriptTown)) {
    state.SkipWithError("the loop did not tokenize");
    return;
  }
  for (auto _ : state) {
    run_zone_script_state(0, script);
    benchmark::DoNotOptimize(script.int_values[1]);
  }
  if (script.error || script.int_values[0] != 10000) state.SkipWithError("the loop failed");
  state.counters["s"] = script.int_values[1];
  clear_script(script);
}

void BM_ScriptLoop10000(benchmark::State& state) {
  run_loop(state,
           "    s = (s + i * 3) % 1000;\n"
           "    if (s > 500)\n"
           "      s = s - 7;\n");
}
BENCHMARK(BM_ScriptLoop10000)->Unit(benchmark::kMicrosecond);

// The same loop calling built-in functions (a flag, dice, a no-parameter query) on every turn,
// so the dispatch through the function tables shows against the plain arithmetic above.
void BM_ScriptBuiltinLoop10000(benchmark::State& state) {
  run_loop(state, "    s = (s + get_flag(4, 5) + get_ran(1, 1, 6) + difficulty) % 1000;\n");
}
BENCHMARK(BM_ScriptBuiltinLoop10000)->Unit(benchmark::kMicrosecond);

}  // namespace
