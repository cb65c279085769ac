#!/usr/bin/env python3
"""Start-up beside its floor: the time from starting a program to its "First frame drawn" line, for the game
(`sudsy --frame-stats`, which prints the line once its first frame is presented) and for the bare SDL + OpenAL
window of first_frame_floor.cpp, alternately, RUNS times each; prints the medians and their difference.

    bench/first_frame.py BUILD_DIR [RUNS]     (needs a display: DISPLAY=:99 under Xvfb)
"""
import statistics
import subprocess
import sys
import time


def first_frame_ms(command):
    started = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    for line in process.stdout:
        if "First frame drawn" in line:
            elapsed = (time.perf_counter() - started) * 1000.0
            break
    else:
        raise SystemExit(f"{command[0]} printed no first frame line")
    process.kill()
    process.wait()
    return elapsed


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    game = [f"{build}/src/sudsy", "--frame-stats", "--seconds", "30", "--prefs", "/tmp/sudsy-first-frame.db"]
    floor = [f"{build}/bench/sudsy_first_frame_floor"]
    times = {"game": [], "floor": []}
    for _ in range(runs):
        times["game"].append(first_frame_ms(game))
        times["floor"].append(first_frame_ms(floor))
    game_ms = statistics.median(times["game"])
    floor_ms = statistics.median(times["floor"])
    print(f"first frame, median of {runs}: game {game_ms:.0f} ms, floor {floor_ms:.0f} ms, "
          f"difference {game_ms - floor_ms:.0f} ms")


if __name__ == "__main__":
    main()
