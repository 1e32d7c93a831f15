-- The yardsticks for interpreter_bench: the same code in Lua 5.4. interpreter_bench loads this
-- file into its own Lua state and times these functions in the same run as the scripts; the
-- functions `straight` and `body32` are made by the bench from the same statement table as the
-- scripts and handed in as BENCH_TWINS. Run by hand (lua5.4 bench/interpreter_loop.lua) it times
-- the loop alone and prints microseconds per loop, best of 20 batches.
local function loop()
  local i, s = 0, 0
  while i < 10000 do
    i = i + 1
    s = (s + i * 3) % 1000
    if s > 500 then s = s - 7 end
  end
  return s
end

local twins = { loop = loop }
local made = BENCH_TWINS or {}
for name, source in pairs(made) do twins[name] = assert(load(source, name))() end
if BENCH_TWINS then return twins end

local best = math.huge
for _ = 1, 20 do
  local start = os.clock()
  for _ = 1, 100 do loop() end
  best = math.min(best, (os.clock() - start) / 100)
end
print(string.format("lua loop: %.1f us (s = %d)", best * 1e6, loop()))
