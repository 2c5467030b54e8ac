#!/usr/bin/env python3
"""Checks every #include "..." of the source tree against scripts/layers.txt.

- An include names its folder from the source root ("fixings/UTraegerObj.h")
  and that file exists.
- A folder includes only itself and the folders below it (or, for a separate
  program, the folders it names).
- Widgets stay in <layer>/ui/: a file outside a ui/ or main/ folder includes
  no ui/ header, and nothing includes a file of a main/ folder.
tests/ and benchmarks/ may include every layer but also name folders.
Prints every offending include and exits 1 when there is one.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
FREE = ("tests", "benchmarks")  # may include every layer


def read_layers(path):
    allowed = {}
    below = []
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if " uses:" in line:
            name, uses = line.split(" uses:", 1)
            allowed[name.strip()] = {name.strip(), *uses.split()}
        else:
            below.append(line)
            allowed[line] = set(below)
    return allowed


def sources(folder):
    for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
        for f in sorted(files):
            if f.endswith((".h", ".hpp", ".cpp", ".cc")):
                yield os.path.relpath(os.path.join(dirpath, f), ROOT)


def kind(path):
    """'ui', 'main' or '' for the sub-folder of a layer a file lies in."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[1] in ("ui", "main") else ""


def main():
    allowed = read_layers(os.path.join(ROOT, "scripts", "layers.txt"))
    faults = []
    for folder in list(allowed) + list(FREE):
        for src in sources(folder):
            for nr, line in enumerate(open(os.path.join(ROOT, src), encoding="utf-8", errors="replace"), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                inc = m.group(1)
                where = f"{src}:{nr}: \"{inc}\""
                if not os.path.isfile(os.path.join(ROOT, inc)) or inc.startswith((".", "/")):
                    faults.append(f"{where} does not name a file from the source root")
                    continue
                target = inc.split("/", 1)[0]
                if folder not in FREE and target not in allowed.get(folder, ()):
                    faults.append(f"{where}: {folder}/ may not include {target}/")
                if kind(inc) == "main":
                    faults.append(f"{where}: nothing includes a main/ file")
                elif folder not in FREE and kind(inc) == "ui" and kind(src) == "":
                    faults.append(f"{where}: only ui/ and main/ files include widgets")
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) break the layers of scripts/layers.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
