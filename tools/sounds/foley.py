"""Foley for every effect event: each sound is built from its physics, not from tones.

Friction (drawers, hinges, creaks, screws) is stick-slip: a train of tiny impulses at a
wandering rate, rung through the resonances of wood or metal. Knocks, clicks and brass are
modal: an impulse exciting a few damped resonators tuned like the object. Water is a noise
stream plus bubbles (each a short rising chirp, as a bubble's pitch rises when it nears the
surface). Paper and cloth are noise shaped by the gesture. Everything is seeded, so every build
writes the same samples; the mastering step sets the level.

Usage: foley.py OUTPUT_DIR [NAME...]   (writes NAME.wav, mono float at 48 kHz)
"""

import math
import os
import random
import struct
import sys
from concurrent.futures import ProcessPoolExecutor

RATE = 48000


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def white(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def add(into, sound, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(sound)
    if need > len(into):
        into.extend([0.0] * (need - len(into)))
    for i, value in enumerate(sound):
        into[start + i] += value * gain
    return into


def envelope(sound, points):
    """Multiplies by straight lines between (seconds, gain) points."""
    out = []
    j = 0
    for i, value in enumerate(sound):
        t = i / RATE
        while j + 1 < len(points) - 1 and t > points[j + 1][0]:
            j += 1
        (t0, g0), (t1, g1) = points[j], points[min(j + 1, len(points) - 1)]
        k = 0.0 if t1 <= t0 else min(1.0, max(0.0, (t - t0) / (t1 - t0)))
        out.append(value * (g0 + (g1 - g0) * k))
    return out


def decay(sound, seconds, attack=0.001):
    out = []
    rate = 1.0 / (seconds * RATE)
    rise = max(1, int(attack * RATE))
    for i, value in enumerate(sound):
        gain = math.exp(-i * rate) * min(1.0, i / rise)
        out.append(value * gain)
    return out


def biquad(sound, kind, frequency, q=0.707):
    """Bandpass, lowpass or highpass; `frequency` may be a function of seconds (a sweep),
    whose coefficients are refreshed every 32 samples."""
    sweep = frequency if callable(frequency) else (lambda _t, f=frequency: f)
    out = []
    x1 = x2 = y1 = y2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(sound):
        if i % 32 == 0:
            w = 2 * math.pi * min(sweep(i / RATE), RATE * 0.45) / RATE
            alpha = math.sin(w) / (2 * q)
            cosw = math.cos(w)
            a0 = 1 + alpha
            if kind == "band":
                b0, b1, b2 = alpha / a0, 0.0, -alpha / a0
            elif kind == "low":
                b0 = b2 = (1 - cosw) / 2 / a0
                b1 = (1 - cosw) / a0
            else:
                b0 = b2 = (1 + cosw) / 2 / a0
                b1 = -(1 + cosw) / a0
            a1, a2 = -2 * cosw / a0, (1 - alpha) / a0
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def modes(excitation, tuning):
    """Rings an excitation through damped resonators: (Hz, seconds to decay by 1/e, gain)."""
    out = [0.0] * (len(excitation) + int(max(d for _, d, _ in tuning) * 5 * RATE))
    for frequency, seconds, gain in tuning:
        r = math.exp(-1.0 / (seconds * RATE))
        c = 2 * r * math.cos(2 * math.pi * frequency / RATE)
        y1 = y2 = 0.0
        scale = gain * (1 - r)
        for i in range(len(out)):
            x = excitation[i] if i < len(excitation) else 0.0
            y = scale * x + c * y1 - r * r * y2
            y2, y1 = y1, y
            out[i] += y
    return out


def strike(tuning, hardness=0.0006, seed=1, level=1.0):
    """A knock or click: a short noise impulse through the object's modes."""
    impulse = decay(white(hardness * 6, seed), hardness)
    return [v * level for v in modes(impulse, tuning)]


def stick_slip(seconds, rate, seed, jitter=0.3, width=0.0004):
    """The impulse train of friction: `rate` (Hz, or a function of seconds) with jitter."""
    rng = random.Random(seed)
    sweep = rate if callable(rate) else (lambda _t, r=rate: r)
    out = silence(seconds)
    t = 0.0
    pulse = decay(white(width * 6, seed + 1), width)
    while t < seconds:
        start = int(t * RATE)
        strength = rng.uniform(0.5, 1.0)
        for i, value in enumerate(pulse):
            if start + i < len(out):
                out[start + i] += value * strength
        t += (1.0 + rng.uniform(-jitter, jitter)) / max(1.0, sweep(t))
    return out


def bubbles(seconds, count, low, high, seed, size=0.012):
    """Water: bubbles each ring once, rising a little in pitch as they break."""
    rng = random.Random(seed)
    out = silence(seconds)
    for _ in range(count):
        at = rng.uniform(0, seconds - size * 4)
        frequency = rng.uniform(low, high)
        life = size * rng.uniform(0.6, 1.4)
        amplitude = rng.uniform(0.2, 1.0)
        phase = 0.0
        start = int(at * RATE)
        for i in range(int(life * 5 * RATE)):
            t = i / RATE
            phase += 2 * math.pi * frequency * (1 + 2.5 * t / life * 0.1) / RATE
            if start + i < len(out):
                out[start + i] += amplitude * math.sin(phase) * math.exp(-t / life)
    return out


def flutter(seconds, beat, seed, low=500, high=1800):
    """Moth wings: puffs of air at the wingbeat, each a short band of noise."""
    rng = random.Random(seed)
    out = silence(seconds)
    t = 0.02
    while t < seconds - 0.05:
        puff = biquad(white(0.05, rng.randrange(1 << 30)), "band", rng.uniform(low, high), 1.2)
        puff = envelope(puff, [(0, 0), (0.012, 1), (0.05, 0)])
        add(out, puff, t, rng.uniform(0.6, 1.0))
        t += 1.0 / (beat * rng.uniform(0.85, 1.15))
    return out


WOOD = [(180, 0.05, 1.0), (420, 0.03, 0.6), (950, 0.015, 0.35), (2100, 0.006, 0.2)]
BRASS = [(1180, 0.35, 0.6), (2890, 0.22, 0.45), (4720, 0.12, 0.3), (7350, 0.06, 0.15)]
STEEL_CLICK = [(2800, 0.012, 0.8), (4400, 0.008, 0.6), (6900, 0.005, 0.5), (900, 0.02, 0.5)]


def drawer_slide(seconds, seed, low=160, high=320):
    friction = stick_slip(seconds, lambda t: 90 + 40 * math.sin(t * 9), seed, jitter=0.5)
    body = biquad(friction, "band", lambda t: low + (high - low) * t / seconds, 2.0)
    rumble = biquad(white(seconds, seed + 3), "low", 420)
    out = add(body, rumble, 0, 0.35)
    return envelope(out, [(0, 0), (0.05, 1), (seconds * 0.7, 0.9), (seconds, 0.2)])


def sound_mouse_click():
    tick = strike([(2300, 0.006, 1.0), (3900, 0.004, 0.6), (1200, 0.008, 0.3)], seed=11)
    return add(tick, biquad(decay(white(0.01, 12), 0.0015), "high", 3000), 0, 0.3)


def sound_number_click():
    press = strike(STEEL_CLICK, seed=21)
    release = strike([(3300, 0.008, 0.6), (5200, 0.005, 0.4), (700, 0.015, 0.3)], seed=22)
    return add(add(press, release, 0.045, 0.55), strike([(420, 0.02, 1.0)], seed=23), 0, 0.4)


def sound_moth_start():
    wings = flutter(1.3, 16, 31)
    return envelope(wings, [(0, 0), (0.25, 1), (0.9, 0.8), (1.3, 0)])


def sound_puzzle_rotating():
    turn = stick_slip(0.5, lambda t: 45 + 30 * t, 41, jitter=0.6)
    body = biquad(biquad(turn, "band", 520, 3.0), "low", 2500)
    body = envelope(body, [(0, 0), (0.04, 1), (0.42, 0.8), (0.5, 0.1)])
    return add(body, strike(WOOD, seed=42, level=1.5), 0.46)


def sound_flip():
    swish = biquad(white(0.5, 51), "band", lambda t: 1800 + 2600 * t, 0.8)
    swish = envelope(swish, [(0, 0), (0.18, 0.6), (0.32, 1.0), (0.5, 0)])
    rng = random.Random(52)
    crackle = silence(0.5)
    for _ in range(40):
        add(crackle, strike([(rng.uniform(3000, 7000), 0.002, 1.0)], seed=rng.randrange(999)),
            rng.uniform(0.05, 0.42), rng.uniform(0.1, 0.5))
    flap = biquad(decay(white(0.12, 53), 0.03), "low", 380)
    return add(add(swish, crackle, 0, 0.6), flap, 0.36, 1.5)


def sound_drawer_open():
    out = drawer_slide(0.55, 61)
    add(out, strike(WOOD, seed=62, level=2.0), 0.54)
    rng = random.Random(63)
    for _ in range(5):
        add(out, strike([(rng.uniform(1500, 3500), 0.01, 1.0)], seed=rng.randrange(999)),
            0.56 + rng.uniform(0, 0.12), 0.25)
    return out


def sound_drawer_close():
    out = drawer_slide(0.32, 71, 220, 180)
    return add(out, strike(WOOD, hardness=0.0004, seed=72, level=3.0), 0.31)


def hinge(seconds, seed, low, high):
    creak = stick_slip(seconds, lambda t: low + (high - low) * t / seconds, seed, jitter=0.15)
    body = add(biquad(creak, "band", 750, 4.0), biquad(creak, "band", 1600, 5.0), 0, 0.6)
    return envelope(body, [(0, 0), (0.05, 1), (seconds * 0.8, 0.8), (seconds, 0)])


def sound_cabinet_open():
    latch = strike(STEEL_CLICK, seed=81, level=0.8)
    return add(latch, hinge(0.55, 82, 180, 320), 0.05)


def sound_cabinet_close():
    air = envelope(biquad(white(0.25, 91), "low", 600), [(0, 0), (0.2, 0.5), (0.25, 0)])
    out = add(air, strike(WOOD, seed=92, level=2.5), 0.24)
    return add(out, strike(STEEL_CLICK, seed=93, level=0.7), 0.25)


def sound_key():
    scrape = biquad(stick_slip(0.18, 220, 101, jitter=0.7), "band", 5200, 2.0)
    scrape = envelope(scrape, [(0, 0), (0.03, 1), (0.18, 0.3)])
    out = add(scrape, strike(STEEL_CLICK, seed=102, level=0.8), 0.3)
    out = add(out, strike([(950, 0.03, 1.0), (2600, 0.015, 0.7), (5100, 0.008, 0.4)],
                          seed=103, level=1.4), 0.42)
    return out


def sound_door_creak():
    creak = stick_slip(1.5, lambda t: 55 + 70 * math.sin(t * 2.2) ** 2 + 30 * t, 111,
                       jitter=0.12, width=0.0006)
    body = add(biquad(creak, "band", 420, 5.0), biquad(creak, "band", 980, 6.0), 0, 0.8)
    body = add(body, biquad(creak, "band", 2100, 6.0), 0, 0.35)
    body = envelope(body, [(0, 0), (0.1, 0.8), (0.7, 1.0), (1.3, 0.7), (1.5, 0)])
    return add(body, strike([(95, 0.08, 1.0), (210, 0.05, 0.6), (460, 0.03, 0.3)], seed=112,
                            level=2.0), 1.45)


def sound_screw_turn():
    out = silence(0.8)
    for turn in range(4):
        grind = biquad(stick_slip(0.16, 260, 121 + turn, jitter=0.4), "band", 2900, 3.0)
        grind = envelope(grind, [(0, 0), (0.04, 1), (0.12, 0.7), (0.16, 0)])
        add(out, grind, turn * 0.19)
        add(out, strike(STEEL_CLICK, seed=130 + turn, level=0.35), turn * 0.19 + 0.15)
    return out


def water(seconds, seed, low, high, vessel_from, vessel_to, count):
    stream = biquad(white(seconds, seed), "band",
                    lambda t: vessel_from + (vessel_to - vessel_from) * t / seconds, 1.5)
    hiss = biquad(white(seconds, seed + 1), "low", 3200)
    out = add(add(stream, hiss, 0, 0.25), bubbles(seconds, count, low, high, seed + 2), 0, 0.5)
    return envelope(out, [(0, 0), (0.08, 1), (seconds - 0.3, 0.9), (seconds, 0)])


def sound_water_fill():
    return water(1.6, 141, 600, 1800, 500, 1300, 90)


def sound_water_pour():
    out = water(1.3, 151, 250, 700, 350, 700, 45)
    rng = random.Random(152)
    for glug in range(4):
        add(out, bubbles(0.12, 3, 180, 320, rng.randrange(999), size=0.03), 0.2 + glug * 0.25)
    return out


def sound_water_boil_ready():
    boil = biquad(white(1.5, 161), "low", 700)
    boil = add(boil, bubbles(1.5, 160, 300, 1500, 162, size=0.006), 0, 0.5)
    boil = envelope(boil, [(0, 0), (0.2, 0.7), (1.1, 1.0), (1.5, 0)])
    return add(boil, strike([(1800, 0.01, 1.0), (3100, 0.006, 0.6), (600, 0.02, 0.6)],
                            seed=163, level=2.0), 1.35)


def sound_water_draw():
    suck = biquad(white(0.7, 171), "band", lambda t: 2200 - 1600 * t / 0.7, 4.0)
    suck = envelope(suck, [(0, 0), (0.05, 1), (0.55, 0.7), (0.7, 0)])
    squeak = biquad(stick_slip(0.6, lambda t: 700 + 200 * t, 172, jitter=0.05), "band", 1400, 8)
    out = add(suck, envelope(squeak, [(0, 0), (0.1, 0.5), (0.6, 0)]), 0.05, 0.5)
    return add(out, bubbles(0.7, 12, 900, 2200, 173, size=0.008), 0, 0.3)


def sound_candle_place():
    # Set down gently: a soft touch, so the brass sings more than it clicks.
    holder = [(1180, 0.2, 0.7), (2890, 0.12, 0.45), (4720, 0.07, 0.25)]
    out = strike(holder, hardness=0.003, seed=181)
    return add(out, strike([(240, 0.03, 1.0), (600, 0.015, 0.5)], hardness=0.002, seed=182,
                           level=0.5), 0.01)


def sound_candle_ignite():
    scratch = biquad(stick_slip(0.16, 900, 191, jitter=0.9), "band", 3400, 1.2)
    scratch = add(scratch, biquad(white(0.16, 192), "high", 2500), 0, 0.4)
    scratch = envelope(scratch, [(0, 0), (0.02, 1), (0.16, 0.2)])
    flare = biquad(white(0.9, 193), "low", lambda t: 600 + 2200 * math.exp(-t * 5))
    flare = envelope(flare, [(0, 0), (0.06, 1.0), (0.3, 0.5), (0.9, 0)])
    crackle = silence(0.9)
    rng = random.Random(194)
    for _ in range(14):
        add(crackle, strike([(rng.uniform(1500, 4500), 0.003, 1.0)], seed=rng.randrange(999)),
            rng.uniform(0.1, 0.7), rng.uniform(0.1, 0.4))
    return add(add(scratch, flare, 0.13, 1.3), crackle, 0.13)


def sound_moth_fire():
    wings = flutter(1.1, 24, 201, 700, 2400)
    wings = envelope(wings, [(0, 0), (0.1, 1), (0.8, 1), (1.1, 0)])
    sizzle = envelope(biquad(white(0.5, 202), "band", 4200, 1.5), [(0, 0), (0.05, 0.6),
                                                                   (0.5, 0)])
    return add(wings, sizzle, 0.6, 0.5)


def sound_specimen_inject():
    push = biquad(white(0.6, 211), "band", lambda t: 3200 - 1200 * t / 0.6, 3.0)
    push = envelope(push, [(0, 0), (0.06, 0.6), (0.45, 0.5), (0.6, 0)])
    squeak = biquad(stick_slip(0.5, lambda t: 900 - 300 * t, 212, jitter=0.05), "band", 1700, 8)
    out = add(push, envelope(squeak, [(0, 0), (0.1, 0.4), (0.5, 0)]), 0, 0.6)
    return add(out, bubbles(0.2, 2, 1800, 2600, 213, size=0.02), 0.55, 0.5)


def sound_refuse():
    soft = [(330, 0.05, 1.0), (760, 0.025, 0.35), (1500, 0.01, 0.1)]
    lower = [(262, 0.06, 1.0), (610, 0.03, 0.35), (1200, 0.012, 0.1)]
    first = strike(soft, hardness=0.002, seed=221)
    return add(first, strike(lower, hardness=0.002, seed=222), 0.14, 0.9)


def sound_rattle():
    out = silence(0.55)
    rng = random.Random(231)
    t = 0.0
    for knock in range(6):
        add(out, strike(STEEL_CLICK, seed=232 + knock, level=rng.uniform(0.4, 0.7)), t)
        add(out, strike(WOOD, hardness=0.0005, seed=240 + knock, level=rng.uniform(0.8, 1.4)),
            t + 0.004)
        t += rng.uniform(0.06, 0.09)
    return out


def sound_curtain_fall():
    cloth = biquad(white(1.3, 251), "low", lambda t: 2600 - 1800 * t / 1.3)
    cloth = add(cloth, flutter(1.3, 11, 252, 200, 900), 0, 0.5)
    cloth = envelope(cloth, [(0, 0), (0.15, 0.8), (0.6, 1.0), (1.05, 0.4), (1.3, 0)])
    rng = random.Random(253)
    for ring in range(6):
        add(cloth, strike(BRASS, hardness=0.0003, seed=254 + ring, level=0.18),
            0.04 + ring * rng.uniform(0.04, 0.07))
    thump = biquad(decay(white(0.25, 261), 0.06), "low", 260)
    return add(cloth, thump, 1.0, 2.5)


SOUNDS = {
    "MouseClick": sound_mouse_click, "NumberClick": sound_number_click,
    "MothStart": sound_moth_start, "PuzzleRotating": sound_puzzle_rotating,
    "Flip": sound_flip, "DrawerOpen": sound_drawer_open, "DrawerClose": sound_drawer_close,
    "CabinetOpen": sound_cabinet_open, "CabinetClose": sound_cabinet_close, "Key": sound_key,
    "DoorCreak": sound_door_creak, "ScrewTurn": sound_screw_turn,
    "WaterFill": sound_water_fill, "WaterPour": sound_water_pour,
    "WaterBoilReady": sound_water_boil_ready, "WaterDraw": sound_water_draw,
    "CandlePlace": sound_candle_place, "CandleIgnite": sound_candle_ignite,
    "MothFire": sound_moth_fire, "SpecimenInject": sound_specimen_inject,
    "Refuse": sound_refuse, "Rattle": sound_rattle, "CurtainFall": sound_curtain_fall,
}


def finish(sound):
    """No DC, a 2 ms fade in and a 10 ms fade out, peak at 0.5 (mastering sets the level).
    Five milliseconds of silence lead in, so the encoder's ringing before a sharp attack
    stays inside the clip instead of clicking at its first sample."""
    mean = sum(sound) / len(sound)
    sound = [0.0] * int(0.005 * RATE) + [v - mean for v in sound]
    fade_in, fade_out = int(0.002 * RATE), int(0.010 * RATE)
    lead = int(0.005 * RATE)
    for i in range(fade_in):
        sound[lead + i] *= i / fade_in
    for i in range(fade_out):
        sound[-1 - i] *= i / fade_out
    peak = max(abs(v) for v in sound) or 1.0
    return [v * 0.5 / peak for v in sound]


def write_wav(path, sound):
    data = struct.pack(f"<{len(sound)}f", *sound)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16,
                         3, 1, RATE, RATE * 4, 4, 32, b"data", len(data))
    with open(path, "wb") as out:
        out.write(header + data)


def make(job):
    out, name = job
    write_wav(os.path.join(out, name + ".wav"), finish(SOUNDS[name]()))
    return name


def main():
    out = sys.argv[1]
    names = sys.argv[2:] or sorted(SOUNDS)
    os.makedirs(out, exist_ok=True)
    with ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        for _ in pool.map(make, [(out, name) for name in names]):
            pass


if __name__ == "__main__":
    main()
