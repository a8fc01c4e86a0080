"""Title: the moth's theme. A minor, 3/4, a music box over harp, 32 bars (about 72 s).

A (1-8) the theme alone on the music box; A' (9-16) the celesta answers it over strings;
B (17-24) the relative major, the theme's rising fourth opened into sixths, cello under it;
A'' (25-32) the theme once more, higher at its close, ending on the dominant so that bar 1
follows without a seam.
"""

from scorekit import Score

HARP = {
    "Am": "A2 E3 A3 C4", "F": "F2 C3 F3 A3", "C": "C3 G3 C4 E4", "E": "E2 B2 E3 G#3",
    "Dm": "D3 A3 D4 F4", "G/B": "B2 G3 B3 D4", "Em": "E2 B2 E3 G3", "C/E": "E2 C3 G3 C4",
    "E7": "E2 B2 D3 G#3",
}
PAD = {
    "Am": "A3 C4 E4", "F": "F3 A3 C4", "C": "G3 C4 E4", "E": "G#3 B3 E4", "Dm": "F3 A3 D4",
    "G/B": "G3 B3 D4", "Em": "G3 B3 E4", "C/E": "G3 C4 E4", "E7": "G#3 D4 E4",
}
A = ["Am", "F", "C", "E", "Am", "Dm", "E", "Am"]
B = ["C", "G/B", "Am", "Em", "F", "C/E", "Dm", "E"]
A_CLOSE = ["Am", "F", "C", "E", "Am", "Dm", "F", "E7"]
FORM = A + A + B + A_CLOSE

THEME = ("v62 E5/1 A5/1 B5/1 | v70 C6/2 A5/1 | v64 G5/1.5 F5/0.5 E5/1 | v58 G#5/3 |"
         " v62 E5/1 A5/1 B5/1 | v70 D6/1.5 C6/0.5 A5/1 | v64 B5/1.5 A5/0.5 G#5/1 | v56 A5/3")
ANSWER = ("v54 r/1 E6/1 D6/1 | v60 C6/1 E6/1 A6/1 | v56 G6/1 E6/1 C6/1 | v52 B5/2 r/1 |"
          " v54 r/1 A5/1 C6/1 | v60 F6/1 D6/1 A5/1 | v56 G#5/1 B5/1 E6/1 | v50 A5/3")
RISE = ("v60 G5/1 C6/1 E6/1 | v66 D6/2 B5/1 | v62 C6/1 A5/1 E5/1 | v58 G5/2 B5/1 |"
        " v64 A5/1 C6/1 F6/1 | v70 E6/2 C6/1 | v62 D6/1 C6/1 B5/1 | v56 B5/2 G#5/1")
CLOSE = ("v62 E5/1 A5/1 B5/1 | v70 C6/2 A5/1 | v64 G5/1.5 F5/0.5 E5/1 | v58 G#5/3 |"
         " v64 E5/1 A5/1 C6/1 | v72 D6/2 F6/1 | v66 E6/1.5 D6/0.5 C6/1 | v56 B5/3")
CELLO = ("v56 C3/3 | B2/3 | A2/3 | E2/3 | F2/3 | E2/3 | D2/3 | E2/3")


def score():
    s = Score(beats_per_bar=3, tempo=80)
    s.bars = len(FORM)
    box = s.part("music box", program=10, volume=100, reverb=80)
    box.notes(THEME, 0)
    box.notes(CLOSE, 24)
    celesta = s.part("celesta", program=8, volume=92, pan=76, reverb=80, human=0.01)
    celesta.notes(ANSWER, 8)
    celesta.notes(RISE, 16)
    harp = s.part("harp", program=46, volume=86, pan=50, reverb=70, human=0.012)
    harp.velocity = 48
    harp.arpeggio([HARP[c] for c in FORM], [(0, .5), (1, .5), (2, .5), (3, .5), (2, .5),
                                            (1, .5)], 0, accent=8)
    strings = s.part("strings", program=49, volume=78, pan=70, reverb=90, gate=1.0)
    strings.pad([PAD[c] for c in FORM[8:]], 8, velocity=50)
    strings.swell([(8, 30), (12, 80), (16, 70), (20, 100), (24, 60), (28, 85), (32, 40)])
    cello = s.part("cello", program=42, volume=80, pan=44, reverb=70, gate=1.0)
    cello.notes(CELLO, 16)
    cello.swell([(16, 50), (20, 95), (24, 70)])
    return s
