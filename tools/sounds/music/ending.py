"""The ending film's piece, written to the film's shots: 4/4 at one bar in four seconds,
20 bars, 80 s, played once.

Night (1-2) a low piano in C minor; the desk (3-4) the room's melody in C minor; the moth
wakes (5-6) in the celesta; the window (7) strings arrive as the rain stops; dawn (8-9) C major
in the strings and horn; the gate (10-11) the title's moth theme, now in major, on the music
box; her letter (12-13) the oboe; the lilies or the wings (14) the harp rising; the title card
(15) a full close; the credits (16-20) the room's melody once more, in major, on the piano
with the strings, to the last chord.
"""

from scorekit import Score

LEFT = {
    "Cm": "C2 G2 C3 Eb3 G3", "Ab": "Ab1 Eb2 Ab2 C3 Eb3", "Fm": "F1 C2 F2 Ab2 C3",
    "G": "G1 D2 G2 B2 D3", "Bb": "Bb1 F2 Bb2 D3 F3", "C": "C2 G2 C3 E3 G3",
    "F/C": "C2 F2 A2 C3 F3", "Am": "A1 E2 A2 C3 E3", "F": "F1 C2 F2 A2 C3",
    "Dm7": "D2 A2 C3 F3 A3", "C/E": "E2 G2 C3 E3 G3", "Fm6": "F1 C2 D3 Ab3 C4",
    "G7": "G1 D2 F2 B2 D3",
}
PAD = {
    "Ab": "Eb4 Ab4 C5", "Bb": "D4 F4 Bb4", "C": "E4 G4 C5", "F/C": "F4 A4 C5",
    "Am": "E4 A4 C5", "F": "F4 A4 C5", "Dm7": "F4 A4 C5", "C/E": "E4 G4 C5",
    "Fm6": "F4 Ab4 D5", "G": "D4 G4 B4", "G7": "D4 F4 B4", "Fm": "F4 Ab4 C5", "Cm": "Eb4 G4 C5",
}
FORM = ["Cm", "Ab", "Cm", "Ab", "Fm", "G", "Bb", "C", "F/C", "C", "Am", "Dm7", "C/E", "Fm6",
        "C", "C", "F", "Am", "G7", "C"]
BROKEN = [(0, .5), (1, .5), (2, .5), (3, .5), (4, .5), (3, .5), (2, .5), (1, .5)]
SLOW = [(0, 1), (2, 1), (3, 1), (4, 1)]

PIANO = ("r/4 | r/4 | v54 r/1 G4/1 C5/1 D5/1 | v62 Eb5/2.5 D5/0.5 C5/1 |"
         " v50 Ab4+C5/4 | v50 G4+B4/4 | v52 F4+Bb4/2 D5/2 | r/4 | r/4 |"
         " r/4 | r/4 | r/4 | r/4 | r/4 | v60 E5+G5+C6/4 |"
         " v56 r/1 G4/1 C5/1 D5/1 | v64 E5/2.5 D5/0.5 C5/1 | v58 A4/1.5 B4/0.5 C5/1 E5/1 |"
         " v54 D5/2 F5/1 B4/1 | v48 E4+G4+C5/4")
CELESTA = ("v56 C6/0.25 Ab5/0.25 F5/0.25 Ab5/0.25 C6/0.5 r/0.5 Eb6/0.25 C6/0.25 Ab5/0.25"
           " C6/0.25 F6/1 | v58 D6/0.25 B5/0.25 G5/0.25 B5/0.25 D6/0.5 r/0.5 G6/0.5 D6/0.5"
           " B6/1")
HORN = "v58 G3/2 C4/2 | v64 A4/2.5 G4/0.5 F4/1"
BOX = "v66 G5/1 C6/1 D6/1.5 E6/0.5 | v70 E6/2 C6/1 A5/1"
OBOE = "v66 F5/1.5 E5/0.5 D5/1 C5/1 | v62 E5/2 G5/1 A5/1"
HARP = [(0, .25), (1, .25), (2, .25), (3, .25), (4, .25), (2, .25), (3, .25), (4, .25)] * 2


def score():
    s = Score(beats_per_bar=4, tempo=60, tail_seconds=0.5)
    s.bars = len(FORM)
    right = s.part("piano right", program=0, volume=100, pan=70, reverb=75, human=0.012)
    right.notes(PIANO, 0)
    left = s.part("piano left", program=0, volume=94, pan=58, reverb=75, human=0.012)
    left.arpeggio([LEFT[c] for c in FORM[:7]], SLOW, 0, velocity=40, accent=6)
    left.arpeggio([LEFT[c] for c in FORM[14:]], BROKEN, 14, velocity=40, accent=8)
    for part in (right, left):
        part.pedal(len(FORM))
    celesta = s.part("celesta", program=8, volume=90, pan=80, reverb=85)
    celesta.notes(CELESTA, 4)
    strings = s.part("strings", program=49, volume=90, pan=64, reverb=90, gate=1.0)
    strings.pad([PAD[c] for c in FORM[6:]], 6, velocity=54)
    strings.swell([(6, 10), (7, 60), (8, 110), (9, 100), (11, 70), (13, 90), (15, 115),
                   (16, 70), (19, 60), (20, 0)])
    cello = s.part("cello", program=42, volume=88, pan=48, reverb=80, gate=1.0)
    cello.notes("v60 C3/4 | F2/4 | C3/4 | A2/4 | D3/4 | E3/4 | F2/4 | C3/4", 7)
    cello.notes("v56 C3/4 | F2/4 | A2/4 | G2/4 | C2/4", 15)
    cello.swell([(7, 40), (8, 100), (14, 90), (15, 110), (20, 30)])
    horn = s.part("horn", program=60, volume=80, pan=52, reverb=85, gate=0.98)
    horn.notes(HORN, 7)
    box = s.part("music box", program=10, volume=96, pan=74, reverb=85)
    box.notes(BOX, 9)
    oboe = s.part("oboe", program=68, volume=84, pan=60, reverb=80, gate=0.96)
    oboe.notes(OBOE, 11)
    harp = s.part("harp", program=46, volume=90, pan=40, reverb=80, human=0.008)
    harp.arpeggio([LEFT["Fm6"]], HARP, 13, velocity=56, accent=6)
    return s
