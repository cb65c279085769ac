#!/usr/bin/env python3
"""Checks that the scene files under assets/scenes/ and the demo script assets/demo/demo.txt are what their
generators write: it runs make_scenes.py and make_demo.py into a temporary folder and compares. Exit 1, naming each
file that differs, when someone edited a generated file or forgot to regenerate after changing a generator:

    python3 tools/scenes/check_generated.py
"""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
REGENERATE = "python3 tools/scenes/make_scenes.py && python3 tools/scenes/make_demo.py"


def main():
    with tempfile.TemporaryDirectory() as temp:
        scenes = os.path.join(temp, "scenes")
        demo = os.path.join(temp, "demo.txt")
        for command in (["make_scenes.py", "--out", scenes], ["make_demo.py", "--out", demo]):
            subprocess.run([sys.executable, os.path.join(HERE, command[0])] + command[1:], check=True,
                           stdout=subprocess.DEVNULL)
        pairs = [(os.path.join(scenes, name), os.path.join(ASSETS, "scenes", name))
                 for name in sorted(os.listdir(scenes))]
        pairs.append((demo, os.path.join(ASSETS, "demo", "demo.txt")))
        stale = [shipped for made, shipped in pairs
                 if not os.path.exists(shipped) or not filecmp.cmp(made, shipped, shallow=False)]
        made_names = set(os.listdir(scenes))
        stray = [os.path.join(ASSETS, "scenes", name) for name in sorted(os.listdir(os.path.join(ASSETS, "scenes")))
                 if name.endswith(".json") and name not in made_names]
    for path in stale:
        print(f"{os.path.relpath(path)} is not what its generator writes")
    for path in stray:
        print(f"{os.path.relpath(path)} has no generator")
    if stale or stray:
        print(f"regenerate from the source root with: {REGENERATE}")
        return 1
    print(f"{len(pairs)} generated files in sync")
    return 0


if __name__ == "__main__":
    sys.exit(main())
