#!/usr/bin/env bash
# Makes every sound cue of the generated pack: the score (written in tools/sounds/music as
# MIDI, played by FluidSynth on a General MIDI sound font), the foley (tools/sounds/foley.py),
# and their mastering to the game's levels (tools/sounds/loudness.py). Every step is seeded or
# deterministic, so a build writes the same sound. A designer replaces a cue by putting a file
# of the same path under assets/Resources.
#
# Usage: make_sounds.sh OUTPUT_DIR SOUND_FONT [PYTHON3]
#   OUTPUT_DIR: the generated pack's Audio folder; PYTHON3: the interpreter (default python3)
set -euo pipefail

out=$1
font=$2
python=${3:-python3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out/Music" "$out/Effects"

"$python" "$here/music/compose.py" "$work/midi"
"$python" "$here/foley.py" "$work/foley" &
foley=$!

# render NAME KIND SECONDS: plays the piece, shapes its end, masters it.
render() {
    local name=$1 kind=$2 seconds=$3 raw="$work/$1.raw.wav" shaped="$work/$1.wav"
    mkdir -p "$(dirname "$raw")"
    fluidsynth -ni -q -F "$raw" -r 48000 -o audio.file.format=float -o synth.gain=0.6 \
        -o synth.chorus.active=0 -o synth.reverb.room-size=0.75 -o synth.reverb.damp=0.4 \
        -o synth.reverb.level=0.7 -o synth.reverb.width=0.9 \
        "$font" "$work/midi/$name.mid" >/dev/null
    case $kind in
        loop) # What rings past the loop's end is laid over its start: the loop has no seam.
            sox -V1 "$raw" "$work/$name.head.wav" trim 0 "$seconds"
            sox -V1 "$raw" "$work/$name.tail.wav" trim "$seconds"
            sox -V1 -m -v 1 "$work/$name.head.wav" -v 1 "$work/$name.tail.wav" "$shaped" ;;
        once) sox -V1 "$raw" "$shaped" trim 0 "$seconds" fade t 0 "$seconds" 2.5 ;;
        cue) # From the first sound to where the ring has died away.
            sox -V1 "$raw" "$work/$name.trim.wav" silence 1 1 -70d reverse silence 1 1 -70d \
                reverse
            sox -V1 "$work/$name.trim.wav" "$shaped" fade t 0.002 0 0.05 ;;
    esac
    local level=effect
    [[ $kind == cue ]] || level=music
    "$python" "$here/loudness.py" master "$shaped" "$out/$name.ogg" "$level"
}

pids=()
while read -r name kind seconds; do
    render "$name" "$kind" "$seconds" &
    pids+=($!)
done <"$work/midi/pieces.txt"

wait "$foley"
for wav in "$work/foley"/*.wav; do
    name=$(basename "$wav" .wav)
    "$python" "$here/loudness.py" master "$wav" "$out/Effects/$name.ogg" effect &
    pids+=($!)
    # Eight at a time: other builds share the machine.
    if ((${#pids[@]} % 8 == 0)); then wait "${pids[0]}"; fi
done
for pid in "${pids[@]}"; do
    wait "$pid"
done
