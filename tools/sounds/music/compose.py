"""Writes every piece of the score as a MIDI file, with a line of facts for the renderer.

Usage: compose.py OUTPUT_DIR
Writes NAME.mid for each piece and pieces.txt: one line "NAME KIND SECONDS" per piece, where
KIND is "loop" (the tail past SECONDS is folded onto the head), "once" (cut at SECONDS) or
"cue" (an effect-level one-shot that rings out).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cues  # noqa: E402
import ending  # noqa: E402
import escape  # noqa: E402
import room  # noqa: E402
import title  # noqa: E402

PIECES = [
    ("Music/Title", "loop", title.score),
    ("Music/Opening", "loop", room.score),
    ("Music/AfterFirstDoor", "loop", escape.score),
    ("Music/Ending", "once", ending.score),
    ("Solved", "cue", cues.solved),
    ("Transition", "cue", cues.transition),
] + [(f"Effects/Petal{n + 1}", "cue", lambda n=n: cues.petal(n)) for n in range(4)]


def main():
    out = sys.argv[1]
    lines = []
    for name, kind, make in PIECES:
        piece = make()
        file = os.path.join(out, name + ".mid")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        piece.write(file)
        lines.append(f"{name} {kind} {piece.length_seconds():.4f}\n")
    with open(os.path.join(out, "pieces.txt"), "w") as listing:
        listing.writelines(lines)


if __name__ == "__main__":
    main()
