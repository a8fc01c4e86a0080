"""Checks every generated sound cue as a mastered game has it.

- Every clip the audio bank names exists in the generated pack (or the authored assets).
- Music: integrated loudness -18 LUFS +-1, at least 60 s; the ending piece as long as the film.
- Effects and the first stage's cues: -20 LUFS +-3 while they sound (short-term loudness).
- Everything: true peak at most -1 dBTP; no DC offset; starts and ends without a click.
- Music loops: no seam where the end runs into the start (no level step, no jump between
  the last and the first sample beyond what the music itself does).

Usage: check_sound_cues.py GENERATED_DIR BANK_JSON ENDING_CLIP
"""

import itertools
import json
import math
import os
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "sounds"))
import loudness  # noqa: E402

RATE = 48000


def samples(path):
    """The clip as mono floats at 48 kHz."""
    raw = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", path, "-ac", "1", "-ar",
                          str(RATE), "-f", "f32le", "-"], capture_output=True, check=True).stdout
    return struct.unpack(f"<{len(raw) // 4}f", raw)


def rms(values):
    return math.sqrt(sum(v * v for v in values) / max(1, len(values))) + 1e-9


def edge_faults(path, audio, loop):
    faults = []
    mean = sum(audio) / len(audio)
    if abs(mean) > 0.002:
        faults.append(f"DC offset {mean:.4f}")
    if not loop:
        # A clip that starts or ends mid-wave clicks when the mixer starts or stops it.
        for where, value in (("start", audio[0]), ("end", audio[-1])):
            if abs(value) > 0.01:
                faults.append(f"{where} sample {value:.3f}: would click")
    else:
        # The level step across the seam, 400 ms either side, may be no larger than the
        # largest step the music takes anywhere inside itself.
        window, hop = RATE * 2 // 5, RATE // 10
        squares = list(itertools.accumulate((v * v for v in audio), initial=0.0))
        levels = [math.sqrt((squares[i + window] - squares[i]) / window) + 1e-9
                  for i in range(0, len(audio) - window, hop)]
        inner = max(abs(20 * math.log10(b / a)) for a, b in zip(levels, levels[4:]))
        step = 20 * math.log10(rms(audio[:window]) / rms(audio[-window:]))
        if abs(step) > inner + 1.0:
            faults.append(f"seam level step {step:+.1f} dB (inside at most {inner:.1f} dB)")
        # The jump across the seam against the largest jump inside 10 ms either side of it.
        end, start = audio[-480:], audio[:480]
        nearby = max(max(abs(b - a) for a, b in zip(end, end[1:])),
                     max(abs(b - a) for a, b in zip(start, start[1:])))
        jump = abs(audio[0] - audio[-1])
        if jump > 2.0 * nearby + 1e-4:
            faults.append(f"seam jump {jump:.4f} (largest nearby {nearby:.4f})")
    return faults


def cue_faults(generated, path, loops, film_seconds):
    """The cue's report line and its faults, each named by the clip."""
    clip = os.path.relpath(path, generated)[: -len(".ogg")]
    kind = loudness.kind_of(path)
    level, peak, length = loudness.measure(path, kind)
    target, spread = (-18.0, 1.0) if kind == "music" else (-20.0, 3.0)
    faults = []
    if abs(level - target) > spread:
        faults.append(f"loudness {level:.1f} LUFS, wants {target} +-{spread}")
    if peak > -1.0:
        faults.append(f"true peak {peak:.1f} dBTP over -1")
    if kind == "music":
        if clip == "Audio/Music/Ending":
            if abs(length - film_seconds) > 0.1:
                faults.append(f"{length:.2f} s against the film's {film_seconds:.2f} s")
        elif length < 60.0:
            faults.append(f"{length:.1f} s, shorter than a minute")
    faults += edge_faults(path, samples(path), clip in loops)
    line = (f"{clip}: {kind} {level:.1f} LUFS, {peak:.1f} dBTP, {length:.2f} s"
            + ("" if not faults else "  FAULT: " + "; ".join(faults)))
    return line, [f"{clip}: {fault}" for fault in faults]


def main():
    generated, bank_path, ending_clip = sys.argv[1:4]
    audio_dir = os.path.join(generated, "Audio")
    with open(bank_path, encoding="utf-8") as bank_file:
        events = json.load(bank_file)["events"]
    loops = {event["clip"] for event in events.values() if event.get("loop")}
    failures = []
    for name, event in sorted(events.items()):
        if not os.path.exists(os.path.join(generated, event["clip"] + ".ogg")):
            failures.append(f"{name}: no clip {event['clip']}.ogg")

    film_seconds = loudness.seconds(ending_clip)
    cues = sorted(os.path.join(root, file) for root, _, files in os.walk(audio_dir)
                  for file in files if file.endswith(".ogg"))
    if not cues:
        failures.append(f"no cues under {audio_dir}")
    # Each cue is a few ffmpeg runs: they measure side by side, and report in order.
    with ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for line, faults in pool.map(lambda path: cue_faults(generated, path, loops, film_seconds),
                                     cues):
            print(line)
            failures += faults
    if failures:
        print("\n".join(["", "FAILED:"] + failures))
        sys.exit(1)
    print(f"{len(cues)} cues checked")


if __name__ == "__main__":
    main()
