#!/usr/bin/env python3
"""Synthesises the spoken lines of the game with espeak-ng: every "instruction.*" and "praise.*" key of every
language's strings table (assets/strings/<lang>/*.json) becomes OUT/<lang>/<key>.wav, mono 16-bit at 22050 Hz.

A clip is made again only when its text, language or voice settings change (OUT/cache.json keeps what each clip
was made from); clips of keys that are gone are removed. Prints one line saying what it did."""
import argparse
import array
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
import time
import wave

# A friendly voice for small children: a soft female variant, a little higher and slower than espeak-ng's
# defaults (pitch 50, 175 words a minute), and quieter than its default amplitude of 100, at which the loudest
# lines reach full scale: at 70 they peak near -3 dBFS like the game's other one-shots.
VOICE = {"variant": "f4", "pitch": 62, "speed": 135, "amplitude": 70}
# Languages whose espeak-ng voice is not the folder's name.
ESPEAK_LANGUAGE = {"en": "en-gb"}
SPOKEN_KEY = re.compile(r"^(instruction|praise)\.[A-Za-z0-9_.-]+$")
LANGUAGE = re.compile(r"^[A-Za-z0-9_-]+$")
SAMPLE_RATE = 22050
CACHE_FILE = "cache.json"
# What counts as silence at the end of a line (of 32767), and the rest kept after the last sound.
SILENCE = 200
TAIL_SECONDS = 0.12


def spoken_lines(strings_dir):
    """{lang: {key: text}} of the keys the game speaks."""
    lines = {}
    for lang in sorted(os.listdir(strings_dir)):
        folder = os.path.join(strings_dir, lang)
        if not os.path.isdir(folder):
            continue
        if not LANGUAGE.match(lang):
            sys.exit(f"synth_voice: {folder}: a language folder is named with letters, digits, '_' and '-'")
        table = {}
        for name in sorted(f for f in os.listdir(folder) if f.endswith(".json")):
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                try:
                    entries = json.load(f)
                except json.JSONDecodeError as e:
                    sys.exit(f"synth_voice: {path}: {e}")
            if not isinstance(entries, dict):
                sys.exit(f"synth_voice: {path}: a strings file is one JSON object of key -> text")
            for key, text in entries.items():
                if not key.startswith(("instruction.", "praise.")):
                    continue
                if not SPOKEN_KEY.match(key) or ".." in key:
                    sys.exit(f"synth_voice: {path}: key '{key}' names a clip file: use letters, digits, '_', '-', '.'")
                if not isinstance(text, str) or not text.strip():
                    sys.exit(f"synth_voice: {path}: '{key}' has no text to say")
                table[key] = text
        lines[lang] = table
    return lines


def fingerprint(lang, text):
    made_from = json.dumps([ESPEAK_LANGUAGE.get(lang, lang), VOICE, SAMPLE_RATE, SILENCE, TAIL_SECONDS, text],
                           sort_keys=True)
    return hashlib.sha256(made_from.encode("utf-8")).hexdigest()


def synthesise(espeak, lang, text, target):
    voice = ESPEAK_LANGUAGE.get(lang, lang) + "+" + VOICE["variant"]
    partial = target + ".part"
    # The text goes in on stdin, never on the command line: a line starting with '-' stays words.
    result = subprocess.run([espeak, "-v", voice, "-p", str(VOICE["pitch"]), "-s", str(VOICE["speed"]),
                             "-a", str(VOICE["amplitude"]), "-w", partial, "--stdin"],
                            input=text.encode("utf-8"), capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"espeak-ng {voice} failed on {target}: {result.stderr.decode(errors='replace').strip()}")
    with wave.open(partial) as clip:
        if clip.getnchannels() != 1 or clip.getframerate() != SAMPLE_RATE or clip.getsampwidth() != 2:
            raise RuntimeError(f"espeak-ng wrote {target} as {clip.getnchannels()} channels at "
                               f"{clip.getframerate()} Hz, not mono 16-bit at {SAMPLE_RATE} Hz")
        samples = array.array("h", clip.readframes(clip.getnframes()))
    # espeak-ng ends each line with half a second of silence; a short rest is enough before the next sound.
    if sys.byteorder == "big":
        samples.byteswap()
    last = next((i for i in range(len(samples) - 1, -1, -1) if abs(samples[i]) > SILENCE), 0)
    samples = samples[:min(len(samples), last + 1 + int(TAIL_SECONDS * SAMPLE_RATE))]
    if sys.byteorder == "big":
        samples.byteswap()
    with wave.open(partial, "wb") as clip:
        clip.setnchannels(1)
        clip.setsampwidth(2)
        clip.setframerate(SAMPLE_RATE)
        clip.writeframes(samples.tobytes())
    os.replace(partial, target)


def read_cache(path):
    try:
        with open(path, encoding="utf-8") as f:
            cache = json.load(f)
        return cache if isinstance(cache, dict) else {}
    except (OSError, json.JSONDecodeError):
        return {}


def remove_stale(out_dir, lines):
    for lang in os.listdir(out_dir):
        folder = os.path.join(out_dir, lang)
        if not os.path.isdir(folder):
            continue
        for name in os.listdir(folder):
            if name.removesuffix(".wav") not in lines.get(lang, {}):
                os.remove(os.path.join(folder, name))
        if not os.listdir(folder):
            os.rmdir(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--strings", required=True, help="the strings folder, one sub-folder per language")
    parser.add_argument("--out", required=True, help="where the clips go")
    parser.add_argument("--espeak", default="espeak-ng")
    # A few at once: the step runs beside the compiler jobs of the build.
    parser.add_argument("--jobs", type=int, default=min(os.cpu_count() or 2, 4))
    args = parser.parse_args()

    started = time.monotonic()
    lines = spoken_lines(args.strings)
    os.makedirs(args.out, exist_ok=True)
    cache_path = os.path.join(args.out, CACHE_FILE)
    cache = read_cache(cache_path)
    remove_stale(args.out, lines)

    todo = []
    fresh = {}
    for lang, table in lines.items():
        os.makedirs(os.path.join(args.out, lang), exist_ok=True)
        for key, text in table.items():
            name = f"{lang}/{key}"
            fresh[name] = fingerprint(lang, text)
            target = os.path.join(args.out, lang, key + ".wav")
            if cache.get(name) != fresh[name] or not os.path.isfile(target):
                todo.append((lang, text, target, name))

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {pool.submit(synthesise, args.espeak, lang, text, target): name for lang, text, target, name in todo}
        for job in concurrent.futures.as_completed(jobs):
            if job.exception():
                failed.append(str(job.exception()))
                fresh.pop(jobs[job])
    # Only what was made is remembered, so a failed clip is tried again on the next build.
    with open(cache_path + ".part", "w", encoding="utf-8") as f:
        json.dump({name: cache_hash for name, cache_hash in sorted(fresh.items())}, f, indent=0)
    os.replace(cache_path + ".part", cache_path)
    if failed:
        sys.exit("synth_voice: " + "; ".join(sorted(failed)))
    print(f"synth_voice: {len(todo)} clips synthesised, {len(fresh) - len(todo)} unchanged, "
          f"{len(lines)} languages ({time.monotonic() - started:.2f} s)")


if __name__ == "__main__":
    main()
