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
    the char_status enum of world/char_record.h.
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
                for number, line in enumerate(source, 1):
                    if BARE_STATUS.search(line.split("//")[0]):
                        errors.append(f"{path}:{number}: a status by a bare number; name it by "
                                      "the char_status enum (world/char_record.h)")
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
