"""The first stage's two puzzle cues, in the room's key: "Solved", a celesta and harp figure
rising to a D major chord, the one bright moment the minor room allows; "Transition", the
next beat's low piano chime under a string swell."""

from scorekit import Score, pitch


def solved():
    s = Score(beats_per_bar=4, tempo=100, tail_seconds=2.5)
    s.bars = 1
    celesta = s.part("celesta", program=8, volume=110, reverb=80)
    celesta.notes("v76 D5/0.25 F#5/0.25 A5/0.25 D6/3.25", 0)
    harp = s.part("harp", program=46, volume=100, pan=50, reverb=80)
    harp.notes("v64 D3+A3/0.25 D4/0.25 F#4/0.25 A4+D5/3.25", 0)
    return s


def transition():
    s = Score(beats_per_bar=4, tempo=60, tail_seconds=1.2)
    s.bars = 1
    piano = s.part("piano", program=0, volume=110, reverb=80)
    piano.notes("v70 D2+A2+D3/4", 0)
    celesta = s.part("celesta", program=8, volume=90, pan=78, reverb=90)
    celesta.notes("v52 r/0.5 A5/1.5 D6/2", 0)
    strings = s.part("strings", program=49, volume=96, pan=60, reverb=90, gate=1.0)
    strings.pad(["D4 F4 A4"], 0, velocity=60)
    strings.swell([(0, 20), (0.5, 100), (1, 0)])
    return s


def petal(index):
    """One petal greying: a music-box note of the room's D minor chord, rising per petal."""
    s = Score(beats_per_bar=4, tempo=60, tail_seconds=0.8)
    s.bars = 0.5
    box = s.part("music box", program=10, volume=110, reverb=70)
    key = ["D6", "F6", "A6", "D7"][index]
    box.note(0, 1.5, [pitch(key)], 72)
    return s
