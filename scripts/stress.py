#!/usr/bin/env python3
"""The long monkey run: every seed plays the game from its own starting scene and store for many events (under the
sanitizer build when run by `./test --stress`), then one table per scene shows what it went through.

Usage: scripts/stress.py SUDSY_BINARY [--events N] [--seeds 1,2,3,4,5] [--jobs J] [--report FILE]

Fails (exit 1) on a sanitizer report, an error line that is not one the game is meant to log, a link opened, a run
that did not end cleanly, or memory at the end of a scene's later visits more than 10 % over the largest value at
the end of a scene's first visit after the warm-up (the first tenth of the events) in that run. --from-logs DIR
makes the table again from the logs of an earlier run.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time

# Where each seed starts, with what it finds in the store: the first run, the home screen with every card open,
# the level scene on the kitchen and on the dress-up card, and the race with coins to spend.
STARTS = [
    ("splash", {}),
    ("menu", {"Term": ("int", "1"), "level": ("string", "1111"), "levelFin": ("string", "1110")}),
    ("L1", {"Term": ("int", "1"), "level": ("string", "1111"), "Grade": ("int", "1")}),
    ("L1", {"Term": ("int", "1"), "level": ("string", "1111"), "Grade": ("int", "3")}),
    ("Level1", {"Term": ("int", "1"), "level": ("string", "1111"), "TotalCoins": ("int", "500")}),
]

# Error lines the game logs by design when a player does what a monkey does: failed simulated ads and the like.
EXPECTED_ERRORS = [
]

SCENE_LINE = re.compile(
    r"^Monkey scene (?P<name>.+?): events (?P<events>\d+), errors (?P<errors>\d+), visits (?P<visits>\d+), "
    r"memory MB first (?P<first_start>[\d.]+)\.\.(?P<first_end>[\d.]+), settled (?P<settled>[\d.]+), "
    r"later max (?P<later>[\d.]+), "
    r"last (?P<last>[\d.]+), worst frame (?P<worst>[\d.]+) ms$")
SANITIZER = re.compile(r"runtime error|Sanitizer|LeakSanitizer")
LINKS = re.compile(r"(\d+) links opened")
RESIDENT = re.compile(r"^Monkey: (\d+) events, (\d+) MB resident$", re.M)
SENT = re.compile(r"^Monkey: (\d+) events sent", re.M)


def run_seed(binary, seed, events, workdir):
    scene, keys = STARTS[(seed - 1) % len(STARTS)]
    store = os.path.join(workdir, f"stress-{seed}.db")
    if os.path.exists(store):
        os.remove(store)
    for key, (kind, value) in keys.items():
        subprocess.run([binary, "prefs", "--prefs", store, "set", key, kind, value], check=True,
                       stdout=subprocess.DEVNULL)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
    if "ASAN_OPTIONS" in env:
        # AddressSanitizer holds on to freed memory (256 MB by default) to catch its use after free; with a small
        # hold the resident memory shows what the game keeps (at 2,000 events: 231 MB against 556 MB).
        env["ASAN_OPTIONS"] += ":quarantine_size_mb=16"
    started = time.monotonic()
    # Straight into the log, so that a long run can be watched ("Monkey: N events" every 2,000 events).
    log_path = os.path.join(workdir, f"stress-{seed}.log")
    with open(log_path, "w") as log:
        code = subprocess.run([binary, "--headless", "--scene", scene, "--prefs", store, "--monkey", str(events),
                               "--seed", str(seed)], env=env, stdout=log, stderr=subprocess.STDOUT).returncode
    with open(log_path, errors="replace") as log:
        output = log.read()
    return seed, scene, code, output, time.monotonic() - started


def read_logs(workdir, seeds):
    runs = []
    for seed in seeds:
        with open(os.path.join(workdir, f"stress-{seed}.log"), errors="replace") as log:
            output = log.read()
        ended = re.search(r"\d+ events sent, \d+ links opened", output)
        runs.append((seed, STARTS[(seed - 1) % len(STARTS)][0], 0 if ended else -1, output, 0.0))
    return runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--events", type=int, default=100000)
    parser.add_argument("--seeds", default="1,2,3,4,5")
    parser.add_argument("--jobs", type=int, default=min(5, os.cpu_count() or 1))
    parser.add_argument("--report", default="")
    parser.add_argument("--workdir", default="")
    parser.add_argument("--from-logs", default="")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    workdir = args.workdir or args.from_logs or tempfile.mkdtemp(prefix="sudsy-stress-")
    os.makedirs(workdir, exist_ok=True)

    scenes = {}
    problems = []
    runs = []
    if args.from_logs:
        workdir = args.from_logs
        results = read_logs(workdir, seeds)
    else:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            futures = [pool.submit(run_seed, args.binary, seed, args.events, workdir) for seed in seeds]
            results = [future.result() for future in concurrent.futures.as_completed(futures)]
    for seed, scene, code, output, seconds in results:
        resident = [(int(n), int(mb)) for n, mb in RESIDENT.findall(output)]
        sent = SENT.search(output)
        runs.append((seed, scene, code, seconds, int(sent.group(1)) if sent else 0, resident))
        where = f"seed {seed} (from {scene})"
        if code != 0:
            problems.append(f"{where}: exit code {code}")
        run_settled, run_later = 0.0, []
        for line in output.splitlines():
            if SANITIZER.search(line):
                problems.append(f"{where}: {line}")
            elif line.startswith("ERROR: ") and not any(re.search(p, line) for p in EXPECTED_ERRORS):
                problems.append(f"{where}: {line}")
            links = LINKS.search(line)
            if links and int(links.group(1)) > 0:
                problems.append(f"{where}: {line}")
            match = SCENE_LINE.match(line)
            if not match:
                continue
            row = scenes.setdefault(match["name"], {"events": 0, "errors": 0, "visits": 0, "first_start": [],
                                                    "first_end": [], "settled": [], "later": [], "worst": 0.0,
                                                    "growth": []})
            row["events"] += int(match["events"])
            row["errors"] += int(match["errors"])
            row["visits"] += int(match["visits"])
            row["first_start"].append(float(match["first_start"]))
            row["first_end"].append(float(match["first_end"]))
            row["worst"] = max(row["worst"], float(match["worst"]))
            row["settled"].append(float(match["settled"]))
            later, settled = float(match["later"]), float(match["settled"])
            if later > 0 and settled > 0:
                row["later"].append(later)
                row["growth"].append((later - settled) / settled * 100.0)
                run_later.append((match["name"], later))
            run_settled = max(run_settled, settled)
        # Against the process's memory once every scene met has settled: one scene's own value may be a dip.
        for name, later in run_later:
            if later > run_settled * 1.10:
                problems.append(f"{where}: memory in {name} grew from {run_settled} MB to {later} MB")

    lines = [f"{len(seeds)} seeds, logs in {workdir}", "",
             "| scene | events | errors | visits | first visit, start..end (MB) | settled (MB) | "
             "later visits' end, max (MB) | growth after settling | worst frame (ms) |",
             "|---|---:|---:|---:|---|---:|---:|---:|---:|"]
    for name in sorted(scenes):
        row = scenes[name]
        first = f"{min(row['first_start']):.0f}..{max(row['first_end']):.0f}"
        later = f"{max(row['later']):.0f}" if row["later"] else "-"
        settled = [v for v in row["settled"] if v > 0]
        settled = f"{min(settled):.0f}..{max(settled):.0f}" if settled else "-"
        growth = f"{max(row['growth']):+.1f} %" if row["growth"] else "-"
        lines.append(f"| {name} | {row['events']} | {row['errors']} | {row['visits']} | {first} | {settled} | "
                     f"{later} | {growth} | {row['worst']:.0f} |")
    lines.append("")
    for seed, scene, code, seconds, sent, resident in sorted(runs):
        memory = ""
        if resident:
            warm = [mb for n, mb in resident if n >= sent / 10] or [resident[-1][1]]
            memory = f", resident {resident[0][1]} MB at {resident[0][0]} events, {warm[0]} MB after the first tenth, " \
                     f"{max(warm)} MB at most after it, {resident[-1][1]} MB at {resident[-1][0]}"
        lines.append(f"seed {seed} from {scene}: {sent} events, exit {code}, {seconds:.0f} s{memory}")
    lines += [""] + (["Problems:"] + problems if problems else ["No problems."])
    text = "\n".join(lines) + "\n"
    print(text)
    if args.report:
        with open(args.report, "w") as report:
            report.write(text)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
