-- The yardstick for interpreter_bench: the same 10,000-step loop in Lua 5.4.
-- Run: lua5.4 bench/interpreter_loop.lua   (prints microseconds per loop, best of 20 batches)
local function loop()
  local i, s = 0, 0
  while i < 10000 do
    i = i + 1
    s = (s + i * 3) % 1000
    if s > 500 then s = s - 7 end
  end
  return s
end

local best = math.huge
for _ = 1, 20 do
  local start = os.clock()
  for _ = 1, 100 do loop() end
  best = math.min(best, (os.clock() - start) / 100)
end
print(string.format("lua loop: %.1f us (s = %d)", best * 1e6, loop()))
