"""The escape: the house after the first door. E minor, 4/4, quicker, 28 bars (about 73 s).

Intro (1-4) plucked strings and a piano ostinato, the footsteps of the search; A (5-12) the
clarinet's tune; B (13-20) the violin in G major, the house opening up; A' (21-28) the tune on
the flute with the clarinet beneath it and the strings, closing on B major so the intro
follows without a seam.
"""

from scorekit import Score

OSTINATO = {
    "Em": "E3 B3 E4 G4", "C": "C3 G3 C4 E4", "Am": "A2 E3 A3 C4", "B": "B2 F#3 B3 D#4",
    "D": "D3 A3 D4 F#4", "G": "G2 D3 G3 B3", "D/F#": "F#2 D3 A3 D4", "B7": "B2 F#3 A3 D#4",
}
BASS = {
    "Em": "E2 B2", "C": "C2 G2", "Am": "A1 E2", "B": "B1 F#2", "D": "D2 A2", "G": "G1 D2",
    "D/F#": "F#1 D2", "B7": "B1 A2",
}
PAD = {
    "Em": "E4 G4 B4", "C": "E4 G4 C5", "Am": "E4 A4 C5", "B": "D#4 F#4 B4",
    "D": "D4 F#4 A4", "G": "D4 G4 B4", "D/F#": "D4 F#4 A4", "B7": "D#4 A4 B4",
}
INTRO = ["Em", "C", "Am", "B"]
A = ["Em", "C", "Am", "B", "Em", "C", "D", "B"]
B = ["G", "D/F#", "Em", "C", "Am", "D", "G", "B7"]
FORM = INTRO + A + B + A

TUNE = ("v76 E5/1 B4/0.5 C5/0.5 D5/1 B4/1 | v80 C5/1.5 E5/0.5 G5/1 E5/1 |"
        " v76 A4/1 C5/1 E5/1.5 D5/0.5 | v72 D#5/2 F#5/1 B4/1 |"
        " v76 E5/1 B4/0.5 C5/0.5 D5/1 B4/1 | v80 C5/1 E5/1 G5/1 A5/1 |"
        " v78 F#5/1.5 E5/0.5 D5/1 A4/1 | v70 B4/4")
VIOLIN = ("v74 D5/1.5 G5/0.5 B5/2 | v76 A5/1 F#5/1 D5/2 | v74 E5/1 G5/1 B5/1 A5/1 |"
          " v78 G5/3 E5/1 | v74 C5/1 E5/1 A5/1.5 G5/0.5 | v76 F#5/2 A5/1 D5/1 |"
          " v78 G5/1.5 F#5/0.5 E5/1 D5/1 | v72 D#5/2 F#5/1 A5/1")
FLUTE = ("v72 E5/1 B4/0.5 C5/0.5 D5/1 B4/1 | v76 C5/1.5 E5/0.5 G5/1 E5/1 |"
         " v72 A4/1 C5/1 E5/1.5 D5/0.5 | v70 D#5/2 F#5/1 B4/1 |"
         " v74 E5/1 B4/0.5 C5/0.5 D5/1 B4/1 | v78 C5/1 E5/1 G5/1 A5/1 |"
         " v76 F#5/1.5 E5/0.5 D5/1 A4/1 | v66 B4/2 D#5/1 F#5/1")
UNDER = ("v62 G4/2 B4/2 | v62 G4/2 E4/2 | v60 E4/2 A4/2 | v60 F#4/2 B4/2 |"
         " v62 G4/2 B4/2 | v62 E4/2 G4/1 F#4/1 | v60 D4/2 F#4/2 | v56 D#4/4")


def score():
    s = Score(beats_per_bar=4, tempo=92)
    s.bars = len(FORM)
    piano = s.part("piano", program=0, volume=84, pan=56, reverb=50, human=0.008)
    piano.velocity = 46
    piano.arpeggio([OSTINATO[c] for c in FORM],
                   [(0, .5), (2, .5), (1, .5), (2, .5), (3, .5), (2, .5), (1, .5), (2, .5)],
                   0, accent=10)
    pizz = s.part("pizzicato", program=45, volume=96, pan=40, reverb=55, gate=0.5)
    pizz.velocity = 70
    pizz.arpeggio([BASS[c] for c in FORM], [(0, 1), (1, 1), (0, 1), (1, 1)], 0, accent=12)
    clarinet = s.part("clarinet", program=71, volume=92, pan=70, reverb=60, gate=0.94)
    clarinet.notes(TUNE, 4)
    clarinet.notes(UNDER, 20)
    violin = s.part("violin", program=40, volume=88, pan=80, reverb=70, gate=0.97)
    violin.notes(VIOLIN, 12)
    violin.swell([(12, 80), (16, 110), (19, 100), (20, 80)])
    flute = s.part("flute", program=73, volume=86, pan=66, reverb=70, gate=0.94)
    flute.notes(FLUTE, 20)
    strings = s.part("strings", program=48, volume=70, pan=84, reverb=80, gate=1.0)
    strings.pad([PAD[c] for c in B + A], 12, velocity=44)
    strings.swell([(12, 30), (16, 80), (20, 60), (24, 90), (27, 70), (28, 20)])
    return s
