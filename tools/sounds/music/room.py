"""The room: the first stage's one piece, under the quote and every puzzle. D minor, 4/4,
a piano alone, then a cello, then strings; 24 bars (about 91 s).

A (1-8) the room's melody on the piano over broken chords: a rising call (A-D-E) answered by
a falling line; B (9-16) the cello takes a new tune in F major while the piano answers between
its phrases; A' (17-24) the melody returns with strings and the cello's bass, and closes on
the dominant, A, that leads back into bar 1.
"""

from scorekit import Score

LEFT = {
    "Dm": "D2 A2 D3 F3 A3", "Bb": "Bb1 F2 Bb2 D3 F3", "Gm": "G1 D2 G2 Bb2 D3",
    "A": "A1 E2 A2 C#3 E3", "F/C": "C2 F2 A2 C3 F3", "F": "F1 C2 F2 A2 C3",
    "C/E": "E2 G2 C3 E3 G3", "C": "C2 G2 C3 E3 G3", "Gm/Bb": "Bb1 G2 Bb2 D3 G3",
    "A7": "A1 E2 G2 C#3 E3",
}
PAD = {
    "Dm": "D4 F4 A4", "Bb": "D4 F4 Bb4", "Gm": "D4 G4 Bb4", "A": "C#4 E4 A4",
    "F/C": "C4 F4 A4", "F": "C4 F4 A4", "C/E": "C4 E4 G4", "C": "C4 E4 G4",
    "Gm/Bb": "D4 G4 Bb4", "A7": "C#4 E4 G4",
}
A = ["Dm", "Bb", "Gm", "A", "Dm", "F/C", "Bb", "A"]
B = ["F", "C/E", "Dm", "Bb", "Gm", "C", "F", "A7"]
A_CLOSE = ["Dm", "Bb", "Gm", "A", "Dm", "Gm/Bb", "Bb", "A"]
FORM = A + B + A_CLOSE
BROKEN = [(0, .5), (1, .5), (2, .5), (3, .5), (4, .5), (3, .5), (2, .5), (1, .5)]
SPREAD = [(0, 1), (2, .5), (4, .5), (3, 1), (2, 1)]

MELODY = ("v58 r/1 A4/1 D5/1 E5/1 | v66 F5/2.5 E5/0.5 D5/1 | v60 Bb4/1.5 C5/0.5 D5/1 G5/1 |"
          " v56 E5/2 C#5/1 A4/1 | v58 r/1 A4/1 D5/1 E5/1 | v68 F5/1.5 G5/0.5 A5/1 C6/1 |"
          " v64 Bb5/1.5 A5/0.5 G5/1 F5/1 | v54 E5/3 r/1")
ANSWERS = ("r/4 | v50 r/2 G5/0.5 E5/0.5 C5/1 | r/4 | v50 r/2 D5/0.5 F5/0.5 Bb5/1 |"
           " r/4 | v52 r/2 G5/0.5 E5/0.5 C6/1 | r/4 | v54 r/1 C#5/1 E5/1 A5/1")
CELLO_TUNE = ("v70 A3/2 C4/1 F4/1 | v66 E4/2 D4/1 C4/1 | v70 D4/1.5 E4/0.5 F4/1 A4/1 |"
              " v72 G4/3 F4/1 | v66 Bb3/1.5 D4/0.5 G4/2 | v64 E4/2 G4/1 E4/1 |"
              " v68 F4/1 E4/1 F4/1 A4/1 | v60 E4/4")
RETURN = ("v60 r/1 A4/1 D5/1 E5/1 | v70 F5/2.5 E5/0.5 D5/1 | v64 Bb4/1.5 C5/0.5 D5/1 G5/1 |"
          " v60 E5/2 C#5/1 A4/1 | v62 F5/1.5 E5/0.5 D5/1 A4/1 | v66 Bb4/1.5 C5/0.5 D5/1 G5/1 |"
          " v62 F5/2 E5/1 D5/1 | v52 C#5/2 E5/1 A4/1")
CELLO_BASS = ("v58 D3/4 | Bb2/4 | G2/4 | A2/4 | D3/4 | Bb2/4 | G2/2 Bb2/2 | A2/4")


def score():
    s = Score(beats_per_bar=4, tempo=63)
    s.bars = len(FORM)
    right = s.part("piano right", program=0, volume=104, pan=70, reverb=70, human=0.012)
    right.notes(MELODY, 0)
    right.notes(ANSWERS, 8)
    right.notes(RETURN, 16)
    left = s.part("piano left", program=0, volume=96, pan=58, reverb=70, human=0.012)
    left.velocity = 44
    left.arpeggio([LEFT[c] for c in A], BROKEN, 0, accent=8)
    left.arpeggio([LEFT[c] for c in B], SPREAD, 8, velocity=40, accent=8)
    left.arpeggio([LEFT[c] for c in A_CLOSE], BROKEN, 16, velocity=42, accent=8)
    for part in (right, left):
        part.pedal(len(FORM))
    cello = s.part("cello", program=42, volume=92, pan=46, reverb=70, gate=0.98)
    cello.notes(CELLO_TUNE, 8)
    cello.notes(CELLO_BASS, 16)
    cello.swell([(8, 70), (12, 100), (16, 86), (20, 96), (24, 70)])
    strings = s.part("strings", program=49, volume=74, pan=80, reverb=90, gate=1.0)
    strings.pad([PAD[c] for c in B[4:] + A_CLOSE], 12, velocity=46)
    strings.swell([(12, 20), (16, 70), (20, 90), (23, 70), (24, 30)])
    return s
