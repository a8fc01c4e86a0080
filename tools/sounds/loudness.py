"""Loudness of the sound cues, measured with ffmpeg's EBU R128 filter.

Music is measured as integrated loudness over the whole clip. An effect is measured by its
short-term loudness (3 s window) while it sounds: a clip shorter than the window is repeated to
fill it, so a 40 ms click counts by its own energy instead of by 2.96 s of silence after it.
True peak is ffmpeg's 4x oversampled peak, over every channel.

    loudness.py master INPUT.wav OUTPUT.ogg music|effect
        sets the level to the target (music -18 LUFS, effects -20 LUFS), keeping the true
        peak at or under -1.5 dBTP, and encodes Ogg Vorbis.
    loudness.py report FILE...
        prints one line per file: kind, loudness, true peak, seconds.
"""

import os
import re
import subprocess
import sys
import tempfile

TARGET = {"music": -18.0, "effect": -20.0}
PEAK_CEILING = -1.5  # leaves room for the encoder's overshoot under the -1 dBTP limit
WINDOW = 3.0


def ffmpeg_r128(path):
    run = subprocess.run(
        ["ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-i", path, "-vn", "-af",
         "ebur128=peak=true", "-f", "null", "-"],
        capture_output=True, text=True, check=True)
    log = run.stderr
    short_terms = [float(v) for v in re.findall(r"\bS:\s*(-?[\d.]+)", log)]
    summary = log[log.rfind("Summary:"):]
    integrated = float(re.search(r"I:\s*(-?[\d.]+) LUFS", summary).group(1))
    peak = float(re.search(r"Peak:\s*(-?[\d.]+|-inf) dBFS", summary).group(1))
    hours, minutes, secs = re.search(r"Duration: (\d+):(\d+):([\d.]+)", log).groups()
    length = int(hours) * 3600 + int(minutes) * 60 + float(secs)
    return integrated, max(short_terms, default=-120.0), peak, length


def seconds(path):
    run = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                          "csv=p=0", path], capture_output=True, text=True, check=True)
    return float(run.stdout)


def kind_of(path):
    return "music" if os.sep + "Music" + os.sep in os.path.abspath(path) else "effect"


def measure(path, kind):
    """(loudness in LUFS by the kind's rule, true peak in dBTP, seconds)."""
    integrated, short_term, peak, length = ffmpeg_r128(path)
    if kind == "music":
        loudness = integrated
    elif length >= WINDOW:
        loudness = short_term
    else:
        with tempfile.TemporaryDirectory() as work:
            repeated = os.path.join(work, "repeated.wav")
            copies = int(2 * WINDOW / length) + 1
            subprocess.run(["sox", "-V1", path, repeated, "repeat", str(copies - 1)],
                           check=True)
            loudness = ffmpeg_r128(repeated)[1]
    return loudness, peak, length


def master(source, output, kind):
    with tempfile.TemporaryDirectory() as work:
        levelled = os.path.join(work, "levelled.wav")
        loudness, peak, _ = measure(source, kind)
        gain = TARGET[kind] - loudness
        if peak + gain > PEAK_CEILING:
            # A sharp transient (a click, a struck brass cup) would hold the level down: a
            # look-ahead limiter takes the first milliseconds of the strike off instead.
            limit = 10 ** ((PEAK_CEILING - 1.0) / 20)
            subprocess.run(
                ["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", source, "-af",
                 f"volume={gain:.3f}dB,alimiter=limit={limit:.4f}:attack=1:release=40:level=0",
                 "-c:a", "pcm_f32le", levelled], check=True)
            source = levelled
            loudness, peak, _ = measure(source, kind)
            gain = TARGET[kind] - loudness
        gain = min(gain, PEAK_CEILING - peak)
        encode(source, output, gain)
        # The encoder moves the level a little; one correction lands it on the target.
        loudness, peak, _ = measure(output, kind)
        correction = min(TARGET[kind] - loudness, PEAK_CEILING + 0.3 - peak)
        if abs(correction) > 0.2:
            encode(source, output, gain + correction)


def encode(source, output, gain):
    partial = output + ".partial.ogg"
    subprocess.run(["sox", "-R", "-V1", source, "-C", "5", partial, "gain", f"{gain:.3f}"],
                   check=True)
    os.replace(partial, output)


def main():
    command = sys.argv[1]
    if command == "master":
        master(sys.argv[2], sys.argv[3], sys.argv[4])
    elif command == "report":
        for path in sys.argv[2:]:
            kind = kind_of(path)
            loudness, peak, length = measure(path, kind)
            print(f"{path} {kind} {loudness:.1f} LUFS {peak:.1f} dBTP {length:.2f} s")
    else:
        sys.exit(f"loudness.py: unknown command {command}")


if __name__ == "__main__":
    main()
