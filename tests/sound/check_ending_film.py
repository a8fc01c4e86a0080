"""Checks the ending film as the ending screen plays it, and that its credits name every
third-party component the game ships or links.

- Both endings ("BStage/Ending", "BStage/EndingWings"): H.264 1280x720 at 30 fps with an AAC
  sound track, 45 to 90 s, at most 15 MB, at least 8 shots (ffmpeg's scene detection), the
  sound track at the music's loudness with a true peak at most -1 dBTP.
- The credits start on a cut, at the time EndingCredits.json gives the game.
- packaging/third-party.json (the credits' and the copyright file's list) names every library
  of cmake/Dependencies.cmake and every font, sound font and embedded header package of
  scripts/setup-deps.

Usage: check_ending_film.py GENERATED_DIR SOURCE_DIR
"""

import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "sounds"))
import loudness  # noqa: E402


def probe(clip):
    run = subprocess.run(["ffprobe", "-v", "error", "-show_entries",
                          "stream=codec_type,codec_name,width,height,r_frame_rate:format=duration",
                          "-of", "json", clip], capture_output=True, text=True, check=True)
    return json.loads(run.stdout)


def cuts(clip):
    run = subprocess.run(["ffmpeg", "-nostdin", "-i", clip, "-an", "-vf",
                          "select='gt(scene,0.3)',showinfo", "-f", "null", "-"],
                         capture_output=True, text=True, check=True)
    return [float(t) for t in re.findall(r"pts_time:([\d.]+)", run.stderr)]


def film_faults(clip, credits_start):
    """The film's report line and its faults."""
    faults = []
    info = probe(clip)
    streams = {s["codec_type"]: s for s in info["streams"]}
    video, audio = streams.get("video", {}), streams.get("audio", {})
    if (video.get("codec_name"), video.get("width"), video.get("height"),
            video.get("r_frame_rate")) != ("h264", 1280, 720, "30/1"):
        faults.append(f"picture {video}")
    if audio.get("codec_name") != "aac":
        faults.append(f"sound {audio}")
    seconds = float(info["format"]["duration"])
    if not 45.0 <= seconds <= 90.0:
        faults.append(f"{seconds:.1f} s long")
    size = os.path.getsize(clip) / 1e6
    if size > 15.0:
        faults.append(f"{size:.1f} MB")
    found = cuts(clip)
    if len(found) + 1 < 8:
        faults.append(f"{len(found) + 1} shots (cuts at {found})")
    if not any(abs(cut - credits_start) < 0.1 for cut in found):
        faults.append(f"no cut where the credits start ({credits_start} s; cuts {found})")
    level, peak, _ = loudness.measure(clip, "music")
    if abs(level + 18.0) > 1.5 or peak > -1.0:
        faults.append(f"sound track {level:.1f} LUFS, {peak:.1f} dBTP")
    line = (f"{os.path.basename(clip)}: {seconds:.1f} s, {size:.1f} MB, {len(found) + 1} shots,"
            f" {level:.1f} LUFS, {peak:.1f} dBTP")
    return line, faults


def credit_faults(source):
    with open(os.path.join(source, "packaging", "third-party.json"), encoding="utf-8") as f:
        components = json.load(f)["components"]
    named_modules = {m for c in components for m in c.get("pkgConfig", [])}
    named_packages = {c["package"] for c in components} | {c.get("cmakePackage") for c in
                                                           components}
    with open(os.path.join(source, "cmake", "Dependencies.cmake"), encoding="utf-8") as f:
        dependencies = f.read()
    faults = []
    for line in re.findall(r"pkg_check_modules\(\w+ REQUIRED IMPORTED_TARGET ([^)]*)\)",
                           dependencies):
        faults += [f"library {m} is not credited" for m in line.split() if m not in named_modules]
    for package in re.findall(r"find_package\((\w+) [\d.]+ REQUIRED\)", dependencies):
        if package not in named_packages:
            faults.append(f"CMake package {package} is not credited")
    with open(os.path.join(source, "scripts", "setup-deps"), encoding="utf-8") as f:
        setup = f.read()
    shipped = re.findall(r"\b(fonts-[\w-]+|[\w-]*soundfont[\w-]*|libstb-dev|nlohmann-json3-dev)\b",
                         setup)
    faults += [f"package {p} is not credited" for p in shipped if p not in named_packages]
    return faults


def main():
    generated, source = sys.argv[1:3]
    with open(os.path.join(generated, "BStage", "EndingCredits.json"), encoding="utf-8") as f:
        credits_start = json.load(f)["creditsStartSeconds"]
    faults = []
    names = ("Ending", "EndingWings")
    # Each film is one decode of its pictures and one of its sound: both films side by side.
    with ThreadPoolExecutor(len(names)) as pool:
        found = pool.map(lambda name: film_faults(os.path.join(generated, "BStage", name + ".mp4"),
                                                  credits_start), names)
        for name, (line, film) in zip(names, found):
            print(line)
            faults += [f"{name}: {fault}" for fault in film]
    faults += credit_faults(source)
    if faults:
        print("\n".join(["FAILED:"] + faults))
        sys.exit(1)
    print("the ending film and its credits hold")


if __name__ == "__main__":
    main()
