"""A small score notation that writes Standard MIDI Files.

A piece is a Score with a tempo map and Parts, one instrument each. Parts are written a bar at a
time: bars are separated by "|" and each bar must add up to the metre, so a missing beat fails
the build instead of shifting every later bar. Tokens:

    A4/1       the A above middle C for one beat (pitches C-1..G9, with # or b)
    D3+A3+F4/2 a chord of three notes held two beats
    r/0.5      a rest of half a beat
    v72        velocity of the following notes (1..127)
    ~          ties the next note's onset to the previous note's end (legato slur: no gap)

Piano and harp parts get a little deterministic unevenness of touch and timing, so the
renderer plays phrases rather than a grid.
"""

import math
import re
import struct

TICKS = 480  # per beat
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
TOKEN = re.compile(r"^([A-Gr][#b]?-?\d?(?:\+[A-G][#b]?-?\d)*)/([\d.]+)$")


def pitch(name):
    match = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not match:
        raise ValueError(f"not a pitch: {name}")
    letter, accidental, octave = match.groups()
    shift = {"#": 1, "b": -1, "": 0}[accidental]
    return 12 * (int(octave) + 1) + NOTE_NAMES[letter] + shift


def unevenness(seed, index):
    """A repeatable value in -1..1."""
    value = math.sin(seed * 12.9898 + index * 78.233) * 43758.5453
    return (value - math.floor(value)) * 2.0 - 1.0


class Part:
    def __init__(self, score, name, program, volume=100, pan=64, reverb=60, gate=0.92,
                 human=0.0, chorus=0):
        self.score = score
        self.name = name
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.gate = gate
        self.human = human
        self.events = []  # (beat, kind, data...)
        self.velocity = 64
        self.seed = len(score.parts) + 1

    def notes(self, text, at_bar):
        """Writes bars of tokens starting at bar `at_bar` (0-based); returns the next bar."""
        beat = at_bar * self.score.beats_per_bar
        bars = [bar for bar in text.split("|")]
        for number, bar in enumerate(bars):
            start = beat
            legato = False
            for token in bar.split():
                if token.startswith("v"):
                    self.velocity = int(token[1:])
                    continue
                if token == "~":
                    legato = True
                    continue
                match = TOKEN.match(token)
                if not match:
                    raise ValueError(f"{self.name}: bad token {token!r}")
                names, length = match.group(1), float(match.group(2))
                if names != "r":
                    pitches = [pitch(n) for n in names.split("+")]
                    self.note(beat, length, pitches, self.velocity, legato)
                legato = False
                beat += length
            if abs(beat - start - self.score.beats_per_bar) > 1e-6:
                raise ValueError(
                    f"{self.name}: bar {at_bar + number + 1} has {beat - start} beats")
        return at_bar + len(bars)

    def note(self, beat, length, pitches, velocity, legato=False):
        index = len(self.events)
        shift = 0.0
        if self.human and beat > 0:
            shift = unevenness(self.seed, index) * self.human
        gate = 1.02 if legato else self.gate
        for offset, key in enumerate(pitches):
            # Chords roll a hair from the bass up, as hands play them.
            roll = offset * self.human * 0.25 if self.human else 0.0
            touch = velocity + round(unevenness(self.seed + 7, index + offset) * 6 * (
                1 if self.human else 0.4))
            touch = max(1, min(127, touch))
            self.events.append((beat + shift + roll, "on", key, touch, length * gate))

    def arpeggio(self, chords, pattern, at_bar, velocity=None, accent=10):
        """One chord a bar, played as `pattern`: (index into the chord, beats) pairs; the
        first note of each bar is accented."""
        for number, chord in enumerate(chords):
            keys = [pitch(n) for n in chord.split()]
            beat = (at_bar + number) * self.score.beats_per_bar
            base = velocity or self.velocity
            for step, (index, length) in enumerate(pattern):
                lift = accent if step == 0 else 0
                self.note(beat, length * 2.2, [keys[index % len(keys)]], base + lift)
                beat += length
        return at_bar + len(chords)

    def pad(self, chords, at_bar, bars_each=1, velocity=None):
        """Sustained chords, each `bars_each` bars long; "-" holds silence for that span."""
        for number, chord in enumerate(chords):
            beat = (at_bar + number * bars_each) * self.score.beats_per_bar
            if chord != "-":
                keys = [pitch(n) for n in chord.split()]
                length = bars_each * self.score.beats_per_bar
                for key in keys:
                    self.events.append((beat, "on", key, velocity or self.velocity,
                                        length * 0.98))
        return at_bar + len(chords) * bars_each

    def swell(self, points):
        """Expression (controller 11) along straight lines between (bar, value) points."""
        for (bar0, value0), (bar1, value1) in zip(points, points[1:]):
            beats0 = bar0 * self.score.beats_per_bar
            beats1 = bar1 * self.score.beats_per_bar
            steps = max(1, int((beats1 - beats0) * 4))
            for step in range(steps):
                beat = beats0 + (beats1 - beats0) * step / steps
                value = value0 + (value1 - value0) * step / steps
                self.events.append((beat, "cc", 11, round(value)))
        self.events.append((points[-1][0] * self.score.beats_per_bar, "cc", 11, points[-1][1]))

    def pedal(self, bars, at_bar=0, every=None):
        """Sustain pedal changed at each bar (or every `every` beats), lifted just before."""
        every = every or self.score.beats_per_bar
        beat = at_bar * self.score.beats_per_bar
        end = (at_bar + bars) * self.score.beats_per_bar
        while beat < end - 1e-6:
            self.events.append((beat + 0.05, "cc", 64, 127))
            self.events.append((beat + every - 0.06, "cc", 64, 0))
            beat += every


class Score:
    def __init__(self, beats_per_bar, tempo, tail_seconds=6.0):
        self.beats_per_bar = beats_per_bar
        self.tempi = [(0.0, float(tempo))]  # (beat, bpm): steps, or ramps via ritardando
        self.parts = []
        self.tail_seconds = tail_seconds
        self.bars = 0

    def part(self, *args, **kwargs):
        part = Part(self, *args, **kwargs)
        self.parts.append(part)
        return part

    def ritardando(self, from_bar, to_bar, to_bpm):
        """Slows evenly beat by beat from the tempo in force to `to_bpm`."""
        start = from_bar * self.beats_per_bar
        end = to_bar * self.beats_per_bar
        bpm = self.bpm_at(start)
        beats = int(end - start)
        for step in range(beats + 1):
            self.tempi.append((start + step, bpm + (to_bpm - bpm) * step / beats))
        self.tempi.sort()

    def bpm_at(self, beat):
        current = self.tempi[0][1]
        for at, bpm in self.tempi:
            if at <= beat + 1e-9:
                current = bpm
        return current

    def seconds_at(self, beat):
        seconds, position = 0.0, 0.0
        changes = [b for b, _ in self.tempi if 0 < b < beat] + [beat]
        for change in changes:
            seconds += (change - position) * 60.0 / self.bpm_at(position)
            position = change
        return seconds

    def length_seconds(self):
        return self.seconds_at(self.bars * self.beats_per_bar)

    def write(self, path):
        end_beat = self.bars * self.beats_per_bar
        tail_beats = self.tail_seconds * self.bpm_at(end_beat) / 60.0
        tracks = [self.tempo_track(end_beat + tail_beats)]
        for channel, part in enumerate(self.parts):
            if channel >= 9:
                channel += 1  # channel 10 is percussion
            tracks.append(self.part_track(part, channel, end_beat + tail_beats))
        with open(path, "wb") as out:
            out.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS))
            for track in tracks:
                out.write(b"MTrk" + struct.pack(">I", len(track)) + track)

    def tempo_track(self, end_beat):
        events = []
        for beat, bpm in self.tempi:
            micros = round(60_000_000 / bpm)
            events.append((beat, b"\xff\x51\x03" + micros.to_bytes(3, "big")))
        numerator = int(self.beats_per_bar)
        events.append((0.0, bytes([0xFF, 0x58, 4, numerator, 2, 24, 8])))
        return encode(events, end_beat)

    def part_track(self, part, channel, end_beat):
        events = [
            (0.0, bytes([0xC0 | channel, part.program])),
            (0.0, bytes([0xB0 | channel, 7, part.volume])),
            (0.0, bytes([0xB0 | channel, 10, part.pan])),
            (0.0, bytes([0xB0 | channel, 91, part.reverb])),
            (0.0, bytes([0xB0 | channel, 93, part.chorus])),
        ]
        if not any(kind == "cc" and data[0] == 11 for _, kind, *data in part.events):
            events.append((0.0, bytes([0xB0 | channel, 11, 127])))
        for beat, kind, *data in part.events:
            if kind == "on":
                key, velocity, length = data
                events.append((beat, bytes([0x90 | channel, key, velocity])))
                events.append((beat + length, bytes([0x80 | channel, key, 0])))
            else:
                number, value = data
                events.append((beat, bytes([0xB0 | channel, number, value])))
        return encode(events, end_beat)


def encode(events, end_beat):
    # Note-offs sort before note-ons at the same tick, so repeated notes restrike.
    order = sorted(events, key=lambda e: (round(e[0] * TICKS), 0 if e[1][0] & 0xF0 == 0x80 else 1))
    data, last = bytearray(), 0
    for beat, message in order:
        tick = max(0, round(beat * TICKS))
        data += variable(tick - last) + message
        last = tick
    data += variable(max(0, round(end_beat * TICKS) - last)) + b"\xff\x2f\x00"
    return bytes(data)


def variable(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))
