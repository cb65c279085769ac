#!/usr/bin/env python3
"""The build's voice synthesis on a small strings table, with the real espeak-ng: what it speaks, the clip format,
and that its cache makes a second run synthesise nothing (a missing espeak-ng would fail it)."""
import json
import os
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ESPEAK = sys.argv.pop(1) if len(sys.argv) > 1 else "espeak-ng"


class SynthVoiceTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.strings = os.path.join(self.dir.name, "strings")
        self.out = os.path.join(self.dir.name, "voice")

    def tearDown(self):
        self.dir.cleanup()

    def table(self, lang, name, entries):
        os.makedirs(os.path.join(self.strings, lang), exist_ok=True)
        with open(os.path.join(self.strings, lang, name), "w", encoding="utf-8") as f:
            json.dump(entries, f, ensure_ascii=False)

    def synth(self, espeak=ESPEAK):
        return subprocess.run([sys.executable, os.path.join(HERE, "synth_voice.py"), "--strings", self.strings,
                               "--out", self.out, "--espeak", espeak, "--jobs", "2"],
                              capture_output=True, text=True)

    def clips(self):
        return sorted(os.path.relpath(os.path.join(d, f), self.out)
                      for d, _, files in os.walk(self.out) for f in files if f.endswith(".wav"))

    def test_speaks_instructions_and_praise_of_every_language_as_small_mono_clips(self):
        self.table("en", "ui.json", {"instruction.wash": "Wash the car!", "title.home": "Sudsy"})
        self.table("en", "voice.json", {"praise.well_done": "Well done!"})
        self.table("de", "voice.json", {"praise.well_done": "Gut gemacht!"})
        run = self.synth()
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.clips(), ["de/praise.well_done.wav", "en/instruction.wash.wav",
                                        "en/praise.well_done.wav"])
        with wave.open(os.path.join(self.out, "en", "instruction.wash.wav")) as clip:
            self.assertEqual((clip.getnchannels(), clip.getframerate(), clip.getsampwidth()), (1, 22050, 2))
            self.assertGreater(clip.getnframes(), 22050 // 4)

    def test_a_second_run_synthesises_only_what_changed(self):
        self.table("en", "voice.json", {"praise.well_done": "Well done!", "praise.try_again": "Try again!"})
        self.assertEqual(self.synth().returncode, 0)
        unchanged = self.synth(espeak="/nonexistent/espeak-ng")
        self.assertEqual(unchanged.returncode, 0, unchanged.stderr)
        self.assertIn("0 clips synthesised, 2 unchanged", unchanged.stdout)

        self.table("en", "voice.json", {"praise.well_done": "Very well done!"})
        changed = self.synth()
        self.assertIn("1 clips synthesised, 0 unchanged", changed.stdout)
        self.assertEqual(self.clips(), ["en/praise.well_done.wav"])

    def test_refuses_tables_it_cannot_speak_and_names_the_file(self):
        cases = [({"praise.../../x": "Hi"}, "names a clip file"), ({"praise.empty": " "}, "has no text"),
                 (["not", "an", "object"], "one JSON object")]
        for entries, message in cases:
            with self.subTest(message=message):
                self.table("en", "voice.json", entries)
                run = self.synth()
                self.assertNotEqual(run.returncode, 0)
                self.assertIn("voice.json", run.stderr)
                self.assertIn(message, run.stderr)


if __name__ == "__main__":
    unittest.main()
