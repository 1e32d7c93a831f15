#!/usr/bin/env python3
"""The layering check catches each kind of break: it runs tools/check_layers.py on small trees
that break one rule each and expects a failure naming the file and line, and a pass on a tree
that keeps every rule."""
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                       "check_layers.py")

# A tree that keeps every rule: a .cpp of the presentation may include upward, one of the
# simulation upward within the simulation, a header only its own layer or lower.
CLEAN = {
    "platform/platform.h": "#include <SDL.h>\n",
    "world/geometry.h": "#pragma once\n#include <cstdint>\n",
    "world/zones.cpp": '#include "world/geometry.h"\n#include "rules/walking.h"\n',
    "rules/walking.h": '#pragma once\n#include "world/geometry.h"\n',
    "shell/frame_loop.cpp": '#include "ui/screens.h"\n#include "encounters/specials.h"\n',
    "encounters/specials.h": "#pragma once\n",
    "rules/statuses.cpp": "int h(int u) { return get_char_status(u, kStatusDazed) + 4; }\n",
    "shell/keys.cpp": "void k() {\n  switch (g_ui_state) {\n    case kUiInventory:\n      break;\n"
                      "  }\n  switch (n) {\n    case 13:\n      g_ui_state = kUiNone;\n  }\n"
                      "  if (g_game_mode >= kModeOutdoors && g_page < 9) {}\n}\n",
    "shell/sound.h": '#pragma once\n#include "world/geometry.h"\n',
    "shell/drawing.h": "#pragma once\n",
    "ui/screens.h": '#pragma once\n#include "shell/drawing.h"\n',
}

# name: (file, contents, the file:line the report must name)
BREAKS = {
    "upward include": ("world/items.h", '#pragma once\n#include "shell/sound.h"\n', 2),
    "drawing in the world": ("world/items.cpp", '#include <cstdio>\n#include "shell/drawing.h"\n',
                             2),
    "drawing header by name": ("world/sight.cpp", '#include "shell/item_draw.h"\n', 1),
    "SDL outside platform": ("shell/window.h", "#pragma once\n\n#include <SDL.h>\n", 3),
    "pending header": ("rules/pending_calls.h", "#pragma once\n", 1),
    "rules call the shell": ("rules/damage.cpp", '#include <cstdio>\n#include "shell/sound.h"\n', 2),
    "world calls a window": ("world/zones.cpp", '#include "ui/screens.h"\n', 1),
    "rules call the story": ("rules/combat_start.cpp", '#include "encounters/specials.h"\n', 1),
    "status by number": ("rules/damage.cpp", "int f(int u) {\n  return get_char_status(u, 4);\n}\n",
                         2),
    "status given by number": ("ui/bar.cpp", "void g() { give_char_status(slot(1), 27, 2, 1, 1); }\n",
                               1),
    "UI state compared with a number": ("ui/roster.cpp", "void r() {\n  if (g_ui_state <= 9) {}\n}\n",
                                        2),
    "game mode set to a number": ("shell/loop.cpp", "void l() { g_game_mode = 11; }\n", 1),
    "number before the mode": ("shell/loop.cpp", "bool l() { return 10 <= g_game_mode; }\n", 1),
    "case of a UI state by number": ("shell/keys.cpp", "void k() {\n  switch (g_ui_state) {\n"
                                     "    case kUiInventory: {\n      break;\n    }\n"
                                     "    case 13:\n      break;\n  }\n}\n", 6),
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for name, text in tree.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
        result = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return result.returncode, result.stdout.replace(root + os.sep, "")


def main():
    failures = []
    code, out = run(CLEAN)
    if code != 0:
        failures.append(f"clean tree: expected a pass, got {code}:\n{out}")
    for case, (name, text, line) in BREAKS.items():
        code, out = run({**CLEAN, name: text})
        if code != 1 or f"{name}:{line}:" not in out:
            failures.append(f"{case}: expected a failure naming {name}:{line}, got {code}:\n{out}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
