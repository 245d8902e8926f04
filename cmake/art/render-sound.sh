#!/bin/bash
# render-sound.sh RECIPE SOUNDS-FOLDER SOUND-FONT OUTPUT.ogg
# Renders one recipe; docs/content/sound.md describes its lines.
set -euo pipefail -o noglob

recipe=$1 sounds=$2 font=$3 output=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100 channels=1 quality=4 peak=-3
layers=() finish='' length='' loop=''
# Songs are most of the rendering time, and little of their sound lies above 14 kHz.
if grep -q '^ *score ' "$recipe"; then rate=28000 channels=2 quality=2; fi

fail() {
    echo "${output#*/generated/}: $1" >&2
    exit 1
}

quiet_sox() {
    sox -R -D -V1 "$@" || fail "sox could not do: $*"
}

# add_layer INPUT EFFECTS...
add_layer() {
    layers+=("$work/${#layers[@]}.wav")
    quiet_sox -r $rate "$1" -b 32 -c $channels "${layers[-1]}" "${@:2}"
}

# Plays the score on standard input into played.wav.
play() {
    cat >"$work/score.abc"
    abc2midi "$work/score.abc" -o "$work/score.mid" >"$work/log" || true
    if grep -E '^(Error|Warning)' "$work/log" >&2; then fail 'the score has mistakes'; fi
    fluidsynth -niq -r $rate -g 0.3 -C0 -R$((channels - 1)) -O s32 -o synth.dynamic-sample-loading=1 \
        -o synth.lock-memory=0 -o synth.reverb.room-size=0.5 -o synth.reverb.level=0.6 \
        -F "$work/played.wav" "$font" "$work/score.mid" >"$work/log" 2>&1 || fail "$(cat "$work/log")"
}

# notes INSTRUMENT 'NOTES [-> EFFECTS]'
notes() {
    local instrument="program $1" effects=''
    if [[ $1 == drums ]]; then instrument='channel 10'; fi
    if [[ $2 == *' -> '* ]]; then effects=${2#* -> }; fi
    printf '%s\n' X:1 M:none L:1/32 Q:1/4=150 K:C "%%MIDI $instrument" '%%MIDI beat 110 110 110 1' \
        '%%MIDI chordattack 0' "${2%% -> *} z32" | play
    add_layer "$work/played.wav" remix - silence 1 1s 0.01% norm -1 $effects
}

# score FILE... NAME=VALUE...: the files are joined, and each $NAME in them is replaced.
score() {
    local text='' word
    for word; do
        if [[ $word == *=* ]]; then text=${text//\$${word%%=*}/${word#*=}}; else text+=$(<"$sounds/$word")$'\n'; fi
    done
    if [[ $text =~ \$[a-z]+ ]]; then fail "the score needs a value for ${BASH_REMATCH[0]}"; fi
    play <<<"$text"
    add_layer "$work/played.wav" highpass 35
}

while read -r word rest; do
    case $word in
    '' | sound) ;;
    synth) add_layer -n synth $rest ;;
    notes) notes "${rest%% *}" "${rest#* }" ;;
    score) score $rest ;;
    then) finish+=" $rest" ;;
    peak) peak=$rest ;;
    length) length=$rest ;;
    loop) loop=$rest ;;
    *) fail "unknown line '$word'" ;;
    esac
done <"$recipe"

case ${#layers[@]} in
0) fail 'nothing sounds' ;;
1) quiet_sox "${layers[0]}" "$work/mix.wav" $finish ;;
*) quiet_sox -m "${layers[@]}" "$work/mix.wav" $finish ;;
esac

if [[ $loop ]]; then
    # What rings past the end is laid over the beginning, so that the seam cannot be heard.
    quiet_sox "$work/mix.wav" "$work/tail.wav" pad 0 "$loop" trim "$loop" "$loop"
    quiet_sox -m "$work/mix.wav" "$work/tail.wav" "$work/looped.wav" trim 0 "$loop"
    mv "$work/looped.wav" "$work/mix.wav"
    ending=''
elif [[ $length ]]; then
    ending="pad 0 2 fade h 0.002 $length $(awk "BEGIN { print ($length > 8 ? 0.8 : $length / 4) }")"
else
    ending='norm -1 reverse silence 1 1s 0.4% fade h 0.008 reverse fade h 0.001'
fi

mkdir -p "$(dirname "$output")"
quiet_sox "$work/mix.wav" -C $quality "$work/sound.ogg" $ending norm "$peak"
mv "$work/sound.ogg" "$output"
