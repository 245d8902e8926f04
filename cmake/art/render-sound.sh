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
    sox -R -D -V1 --single-threaded --buffer 65536 "$@" || fail "sox could not do: $*"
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
    fluidsynth -niq -z 8192 -r $rate -g 0.3 -C0 -R$((channels - 1)) -O s32 -o synth.dynamic-sample-loading=1 \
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

# fill NAME VALUE, in the caller's `text`.
fill() {
    if [[ $text == *\$"$1"[a-z_]* ]]; then fail "the name \$$1 is the beginning of another"; fi
    text=${text//\$"$1"/"$2"}
}

# score FILE... NAME=VALUE...: the files are joined, and each $NAME in them is replaced by the value given here, or
# else by that of the first line "%: NAME VALUE".
score() {
    local text='' word
    for word; do
        if [[ $word == *=* ]]; then fill "${word%%=*}" "${word#*=}"; else text+=$(<"$sounds/$word")$'\n'; fi
    done
    local definition=$'%: +([a-z_]+) +([^\n]+)\n'
    while [[ $text =~ $definition ]]; do
        text=${text/"${BASH_REMATCH[0]}"/}
        fill "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    done
    if [[ $text =~ \$[a-z_]+ ]]; then fail "the score needs a value for ${BASH_REMATCH[0]}"; fi
    play <<<"$text"
    layers+=("$work/${#layers[@]}.wav")
    mv "$work/played.wav" "${layers[-1]}"
}

# The two resonances, in hertz, of a small mouth that shapes each letter.
declare -A mouth=([a]='950 1500' [e]='620 2300' [i]='380 2900' [o]='580 980' [u]='400 850' [b]='280 900' [d]='300 2000'
    [g]='280 2500' [l]='400 1400' [m]='260 1100' [n]='280 1700' [w]='330 700' [y]='320 2900' [h]='800 1700')

# say SYLLABLE:PITCH:SECONDS...: one buzz is heard first through the consonant's mouth and then through the vowel's.
say() {
    local at=0 word syllable pitch seconds letter low high envelope
    for word; do
        IFS=: read -r syllable pitch seconds <<<"$word"
        [[ $syllable =~ ^[bdglmnwyh][aeiou]$ ]] || fail "cannot say '$syllable'"
        envelope='fade h 0.015 0.06 0.04 gain -7'
        for letter in "${syllable:0:1}" "${syllable:1}"; do
            read -r low high <<<"${mouth[$letter]}"
            add_layer -n synth "$seconds" sawtooth "${pitch/\//:}" gain -30 highpass 180 equalizer "$low" 2.5q 20 \
                equalizer "$high" 4q 20 equalizer 3600 5q 10 lowpass 4200 norm -1 $envelope pad "$at"
            envelope="fade h 0.045 $seconds 0.045"
        done
        at=$(awk "BEGIN { print $at + $seconds - 0.01 }")
    done
}

while read -r word rest; do
    case $word in
    '' | sound) ;;
    synth) add_layer -n synth $rest ;;
    notes) notes "${rest%% *}" "${rest#* }" ;;
    say) say $rest ;;
    score) score $rest ;;
    then) finish+=" $rest" ;;
    peak) peak=$rest ;;
    length) length=$rest ;;
    loop) loop=$rest ;;
    *) fail "unknown line '$word'" ;;
    esac
done <"$recipe"

case ${#layers[@]}$finish in
0 | '0 '*) fail 'nothing sounds' ;;
1) mv "${layers[0]}" "$work/mix.wav" ;;
'1 '*) quiet_sox "${layers[0]}" "$work/mix.wav" $finish ;;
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
