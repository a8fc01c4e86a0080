#!/usr/bin/env bash
# Makes the placeholder sound cues of the generated pack: four music loops and one short cue
# per effect event of assets/Audio/bank.json, plus the first stage's solve and transition
# clips. Everything is synthesised by sox in repeatable mode (-R), so every build writes the
# same bytes. A designer replaces a cue by putting a file of the same path under
# assets/Resources.
#
# Usage: make_sounds.sh OUTPUT_DIR   (the generated pack's Audio folder)
set -euo pipefail

out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/Music" "$out/Effects"

rate=48000
sox_quiet=(sox -R -V1)

# MIDI note number to frequency in Hz.
freq() { awk -v m="$1" 'BEGIN { printf "%.4f", 440 * 2 ^ ((m - 69) / 12) }'; }

# Mono raw material: sox -n -r RATE -c 1 FILE synth ... [effects].
tone() {
    local file=$1
    shift
    "${sox_quiet[@]}" -n -r "$rate" -c 1 "$file" "$@"
}

# mix OUTPUT INPUT...: sums the inputs at full level (sox -m would average them).
mix() {
    local output=$1
    shift
    local inputs=()
    for input in "$@"; do
        inputs+=(-v 1 "$input")
    done
    if ((${#inputs[@]} == 2)); then
        cp "$1" "$output"
    else
        "${sox_quiet[@]}" -m "${inputs[@]}" "$output"
    fi
}

# Writes the final cue: peak-normalised to LEVEL dBFS, as Ogg Vorbis.
finish() {
    local input=$1 output=$2 level=$3
    "${sox_quiet[@]}" "$input" -C 5 "$output" gain -n "$level"
}

# ---------------------------------------------------------------------------------------------
# Music loops: a soft chord pad (one chord a bar, crossfaded) under a melody on a step grid,
# with reverb. Whatever rings past the loop's end is folded back onto its start, so the loop
# repeats without a seam.

# chord FILE SECONDS MIDI...: a sustained chord that swells in and fades out.
chord() {
    local file=$1 seconds=$2
    shift 2
    local voices=(sine "$(freq "$1")")
    shift
    for midi in "$@"; do
        voices+=(sine mix "$(freq "$midi")")
    done
    tone "$file" synth "$seconds" "${voices[@]}" lowpass 1800 fade q 0.6 "$seconds" 0.9 vol 0.5
}

# note FILE TIMBRE MIDI: one melody note, left ringing.
note() {
    local file=$1 timbre=$2 f
    f=$(freq "$3")
    case $timbre in
        pluck) tone "$file" synth 1.6 pluck "$f" lowpass 3500 fade l 0.004 1.6 1.2 vol 0.55 ;;
        bell) tone "$file" synth 2.4 sine "$f" sine mix "$(freq $(($3 + 12)))" \
            fade l 0.006 2.4 2.3 vol 0.6 ;;
    esac
}

# notes OUTPUT TIMBRE STEP_SECONDS TOKEN...: one token a step, each a MIDI note left ringing
# or "." for a rest, mixed into one file.
notes() {
    local output=$1 timbre=$2 step=$3 index=0 parts=()
    shift 3
    for token in "$@"; do
        if [[ $token != "." ]]; then
            note "$output.$index.wav" "$timbre" "$token"
            "${sox_quiet[@]}" "$output.$index.wav" "$output.at$index.wav" \
                pad "$(awk -v s="$step" -v i="$index" 'BEGIN { print s * i }')"
            parts+=("$output.at$index.wav")
        fi
        index=$((index + 1))
    done
    mix "$output" "${parts[@]}"
}

# music NAME STEP_SECONDS STEPS_PER_BAR TIMBRE "CHORD;CHORD;..." "MELODY"
# One chord a bar; the melody has one token a step (see notes).
music() {
    local name=$1 step=$2 per_bar=$3 timbre=$4 chords=$5 melody=$6
    local dir="$work/$name" bar seconds index=0 parts=()
    mkdir -p "$dir"
    bar=$(awk -v s="$step" -v n="$per_bar" 'BEGIN { print s * n }')

    IFS=';' read -r -a chord_list <<<"$chords"
    for chord_notes in "${chord_list[@]}"; do
        # shellcheck disable=SC2086
        chord "$dir/chord$index.wav" "$(awk -v b="$bar" 'BEGIN { print b + 0.9 }')" $chord_notes
        "${sox_quiet[@]}" "$dir/chord$index.wav" "$dir/pad$index.wav" \
            pad "$(awk -v b="$bar" -v i="$index" 'BEGIN { print b * i }')"
        parts+=("$dir/pad$index.wav")
        index=$((index + 1))
    done
    seconds=$(awk -v b="$bar" -v n="$index" 'BEGIN { print b * n }')
    # shellcheck disable=SC2086
    notes "$dir/melody.wav" "$timbre" "$step" $melody

    mix "$dir/dry.wav" "${parts[@]}" "$dir/melody.wav"
    "${sox_quiet[@]}" "$dir/dry.wav" "$dir/wet.wav" pad 0 3 channels 2 reverb 45 50 70 100 12
    "${sox_quiet[@]}" "$dir/wet.wav" "$dir/head.wav" trim 0 "$seconds"
    "${sox_quiet[@]}" "$dir/wet.wav" "$dir/tail.wav" trim "$seconds"
    mix "$dir/loop.wav" "$dir/head.wav" "$dir/tail.wav"
    finish "$dir/loop.wav" "$out/Music/$name.ogg" -6
}

# Title: A minor, plucked, unhurried.
music Title 0.5 8 pluck \
    "45 57 60 64;41 53 57 60;48 55 60 64;40 56 59 64" \
    "76 . 72 . 69 . 72 74  72 . 69 . 65 . 69 .  67 . 72 . 76 . 79 76  76 . 71 . 68 . 71 ." &
pids=($!)

# Opening: D minor, sparse bells under the quote.
music Opening 0.6 8 bell \
    "38 50 53 57;34 46 50 53;43 50 55 58;45 52 57 61" \
    "74 . . 72 69 . . .  70 . . 69 65 . . .  67 . 70 . 74 . 72 .  73 . . . 69 . . ." &
pids+=($!)

# After the first door: E minor arpeggios, a little more motion for the escape.
music AfterFirstDoor 0.375 8 pluck \
    "40 52 55 59;36 48 55 60;38 50 54 57;35 47 51 54" \
    "64 67 71 67 76 71 67 71  60 64 67 64 72 67 64 67  62 66 69 66 74 69 66 69  59 63 66 63 71 66 63 66" &
pids+=($!)

# Ending: C minor, five bars of bells for the film.
music Ending 0.5 8 bell \
    "36 48 51 55;44 51 56 60;39 51 55 58;34 50 53 58;43 50 55 59" \
    "72 . 75 . 79 . 77 75  75 . 72 . 68 . 72 .  70 . 74 . 75 . 79 .  77 . 74 . 70 . 74 .  74 . 71 . 67 . . ." &
pids+=($!)

# ---------------------------------------------------------------------------------------------
# Effects: short mono cues. Each starts sounding at once.

effect() {
    local name=$1
    shift
    tone "$work/$name.wav" "$@"
    finish "$work/$name.wav" "$out/Effects/$name.ogg" -4
}

effects() {
    effect MouseClick synth 0.035 whitenoise highpass 2500 lowpass 7000 fade l 0 0.035 0.033
    effect NumberClick synth 0.07 sine 1400 sine mix 2100 fade l 0 0.07 0.066
    effect MothStart synth 1.2 pinknoise bandpass 900 500 tremolo 19 90 fade q 0.05 1.2 0.5
    effect PuzzleRotating synth 0.6 brownnoise lowpass 420 tremolo 9 70 fade t 0.02 0.6 0.2
    for petal in 1 2 3 4; do
        local midi=$((74 + (petal - 1) * 3))
        note "$work/Petal$petal.wav" bell "$midi"
        finish "$work/Petal$petal.wav" "$out/Effects/Petal$petal.ogg" -4
    done
    effect Flip synth 0.35 whitenoise bandpass 2600 1800 fade q 0.04 0.35 0.28
    effect Key synth 0.4 square 3100 sine mix 4150 fade l 0 0.4 0.39 highpass 1500
    effect DoorCreak synth 1.2 sawtooth 170:260 tremolo 23 80 bandpass 900 600 \
        fade q 0.05 1.2 0.3 reverb 30
    effect ScrewTurn synth 0.6 square 12 highpass 1800 lowpass 6000 fade t 0 0.6 0.1
    effect WaterFill synth 1.5 pinknoise bandpass 1500 900 tremolo 7 40 fade q 0.05 1.5 0.4
    effect WaterPour synth 1.2 brownnoise bandpass 700 400 tremolo 11 60 fade q 0.05 1.2 0.4
    effect WaterBoilReady synth 1.0 sine 1750:2150 tremolo 5 30 fade q 0.03 1.0 0.3
    effect WaterDraw synth 0.6 pinknoise bandpass 2200 400 synth 0.6 sine amod 520:300 \
        fade q 0.03 0.6 0.2
    effect CandlePlace synth 0.15 sine 210 sine mix 420 fade l 0 0.15 0.14
    effect MothFire synth 0.9 pinknoise tremolo 27 95 bandpass 1200 900 fade q 0.02 0.9 0.4
    effect SpecimenInject synth 0.45 whitenoise bandpass 4000 1500 synth 0.45 sine mix 1200:1500 \
        fade q 0.02 0.45 0.15

    # A match: a bright scrape, then the flame catching.
    tone "$work/strike.wav" synth 0.18 whitenoise highpass 1800 fade l 0 0.18 0.17
    tone "$work/catch.wav" synth 0.7 brownnoise lowpass 900 fade q 0.08 0.7 0.45 pad 0.1
    mix "$work/CandleIgnite.wav" "$work/strike.wav" "$work/catch.wav"
    finish "$work/CandleIgnite.wav" "$out/Effects/CandleIgnite.ogg" -4

    # Drawers and cabinet doors: a wooden slide or hinge with a knock at the end or start.
    tone "$work/slide.wav" synth 0.45 brownnoise lowpass 800 tremolo 30 50 fade q 0.03 0.45 0.1
    tone "$work/knock.wav" synth 0.18 sine 95 sine mix 140 fade l 0 0.18 0.17
    tone "$work/knock-late.wav" synth 0.18 sine 95 sine mix 140 fade l 0 0.18 0.17 pad 0.4
    tone "$work/slide-late.wav" synth 0.3 brownnoise lowpass 700 tremolo 36 50 \
        fade q 0.02 0.3 0.1 pad 0.02
    mix "$work/DrawerOpen.wav" "$work/slide.wav" "$work/knock-late.wav"
    mix "$work/DrawerClose.wav" "$work/slide-late.wav" "$work/knock.wav"
    tone "$work/hinge.wav" synth 0.5 sawtooth 320:520 tremolo 17 60 bandpass 1100 500 \
        fade q 0.02 0.5 0.15
    tone "$work/thud.wav" synth 0.25 sine 70 synth 0.25 brownnoise mix lowpass 500 \
        fade l 0 0.25 0.24
    tone "$work/thud-late.wav" synth 0.25 sine 70 fade l 0 0.25 0.24 pad 0.42
    mix "$work/CabinetOpen.wav" "$work/hinge.wav" "$work/thud-late.wav"
    cp "$work/thud.wav" "$work/CabinetClose.wav"
    for name in DrawerOpen DrawerClose CabinetOpen CabinetClose; do
        finish "$work/$name.wav" "$out/Effects/$name.ogg" -4
    done

    # The first stage's own clips: a rising major arpeggio when a puzzle is solved, and a
    # low chime under a soft swell when the next beat is shown.
    notes "$work/Solved.wav" bell 0.12 69 73 76 81
    finish "$work/Solved.wav" "$out/Solved.ogg" -4
    notes "$work/chime.wav" bell 0.5 57 64
    tone "$work/swell.wav" synth 1.8 pinknoise lowpass 600 fade q 0.05 1.8 1.2 vol 0.4
    mix "$work/Transition.wav" "$work/chime.wav" "$work/swell.wav"
    finish "$work/Transition.wav" "$out/Transition.ogg" -4
}

effects &
pids+=($!)
for pid in "${pids[@]}"; do
    wait "$pid"
done
