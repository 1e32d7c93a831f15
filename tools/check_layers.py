#!/usr/bin/env python3
"""Checks the layering of the game's sources (see ARCHITECTURE.md).

Usage: check_layers.py [SOURCE_ROOT]   (default: the src/ folder beside tools/)

Fails, naming file and line, when
  - a header includes a header of a higher layer,
  - a file of the simulation (world/, rules/) includes a header of shell/, ui/ or encounters/
    (the simulation reaches the presentation only through world/feedback_port.h),
  - a file under world/ includes a drawing header,
  - a header outside platform/ includes SDL,
  - a header named pending*.h exists,
  - a status is read or given by a bare number (get_char_status(who, 4)): statuses are named by
    the char_status enum of world/char_record.h,
  - a UI state or game mode is compared with, set to, or switched on by a bare number
    (g_ui_state <= 9, case 13: in a switch on g_ui_state): they are named in world/game_state.h.
"""
import os
import re
import sys

# Lowest first. A header may include headers of its own folder and of lower folders only.
LAYERS = ["platform", "world", "script", "rules", "shell", "ui", "encounters"]

# The simulation, and what no file of it may include, header or not.
SIMULATION = {"world", "rules"}
PRESENTATION = {"shell", "ui", "encounters"}

# Drawing headers: every header named drawing.h or *_draw.h, and these. Not drawing: the
# sprite-sheet cache (it loads and frees sheets; the world frees it on zone changes and when a
# picture fails to load) and the instance list (zone changes rebuild it).
DRAWING_HEADERS = {"ui/mouseover.h", "ui/cursor.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# A status call whose status argument is a bare number.
BARE_STATUS = re.compile(r"\b(?:get|give)_char_status\((?:[^,()]|\([^()]*\))+,\s*\d+\s*[,)]")
# The UI state and the game mode, and a comparison or assignment of one with a bare number.
MODE_STATE = r"\b(?:g_ui_state|g_return_ui_state|g_game_mode)\b"
BARE_MODE = re.compile(MODE_STATE + r"\s*(?:[=!<>]=|<|>|=)\s*-?\d|\d\s*(?:[=!<>]=|<|>)\s*" + MODE_STATE)
MODE_SWITCH = re.compile(r"\bswitch\s*\(\s*" + MODE_STATE + r"\s*\)")
BARE_CASE = re.compile(r"\bcase\s+-?\d")


def is_drawing_header(path):
    name = os.path.basename(path)
    return name == "drawing.h" or name.endswith("_draw.h") or path in DRAWING_HEADERS


def check(root):
    errors = []
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            own = rel.split("/")[0] if "/" in rel else None
            header = name.endswith(".h")
            if header and name.startswith("pending"):
                errors.append(f"{path}:1: a header named {name}: declare each function in its "
                              "owner's header named for its idea")
            with open(path, encoding="utf-8", errors="replace") as source:
                switch_depth = None  # brace depth of the body of a switch on a mode or state
                depth = 0
                for number, line in enumerate(source, 1):
                    code = line.split("//")[0]
                    if BARE_STATUS.search(code):
                        errors.append(f"{path}:{number}: a status by a bare number; name it by "
                                      "the char_status enum (world/char_record.h)")
                    if BARE_MODE.search(code) or (switch_depth is not None and
                                                  BARE_CASE.search(code)):
                        errors.append(f"{path}:{number}: a UI state or game mode by a bare "
                                      "number; name it (world/game_state.h)")
                    if MODE_SWITCH.search(code) and switch_depth is None:
                        switch_depth = depth + 1
                    depth += code.count("{") - code.count("}")
                    if switch_depth is not None and depth < switch_depth and "}" in code:
                        switch_depth = None
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(2)
                    if header and own != "platform" and re.match(r"(SDL2/)?SDL", target):
                        errors.append(f"{path}:{number}: {target} included outside platform/")
                    if match.group(1) != '"' or "/" not in target:
                        continue
                    upper = target.split("/")[0]
                    if header and own in LAYERS and upper in LAYERS and \
                            LAYERS.index(upper) > LAYERS.index(own):
                        errors.append(f"{path}:{number}: a {own} header includes {target} of a "
                                      "higher layer")
                    if own in SIMULATION and upper in PRESENTATION:
                        errors.append(f"{path}:{number}: the simulation ({own}/) includes {target}; "
                                      "tell or ask the presentation through world/feedback_port.h")
                    elif own == "world" and is_drawing_header(target):
                        errors.append(f"{path}:{number}: the world model includes the drawing "
                                      f"header {target}")
    return errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    if not os.path.isdir(root):
        print(f"check_layers: no folder {root}", file=sys.stderr)
        return 2
    errors = check(root)
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
