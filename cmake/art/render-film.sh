#!/bin/bash
# render-film.sh FILM CONTENT-FOLDER SOUND-FONT OUTPUT.mp4
# Renders one film; docs/content/kiosk.md describes its lines and the moving values of its drawing.
set -euo pipefail

film=$1 content=$2 font=$3 output=$4
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=24 seconds='' picture='' sound=()
fail() {
    echo "${output#*/generated/}: $1" >&2
    exit 1
}

while IFS= read -r line; do
    read -r word rest <<<"$line"
    case $word in
    '' | \#*) ;;
    picture) picture=$rest ;;
    seconds) seconds=$rest ;;
    rate) rate=$rest ;;
    score | notes | synth | then | peak) sound+=("    $line") ;;
    *) fail "unknown line '$word'" ;;
    esac
done <"$film"
[[ $picture && $seconds ]] || fail 'a film needs a picture and its seconds'
((${#sound[@]})) || fail 'a film needs its music'

# The music is a sound like any other, cut to the film's length.
printf '%s\n' "sound Music" "${sound[@]}" "    length $seconds" >"$work/music.sound"
bash "$here/render-sound.sh" "$work/music.sound" "$content/sounds" "$font" "$work/music.ogg"

# Each frame is the drawing with its moving values filled in: @name@, @name*k@ or @name*k+c@.
awk -v frames="$(awk "BEGIN { print int($seconds * $rate) }")" -v rate="$rate" -v seconds="$seconds" -v out="$work" '
    { text = text $0 "\n" }
    function value(name, t,    u) {
        if (name == "t") return t
        if (name == "p") return t / seconds
        # a bounce every 0.75 s: its height from 0 on the bed to 1 at the top, and the squash as it lands; the second
        # bouncer is half a bounce behind
        if (name ~ /2$/) { t += 0.375; name = substr(name, 1, length(name) - 1) }
        u = (t / 0.75) - int(t / 0.75)
        if (name == "hop") return 4 * u * (1 - u)
        if (name == "squash") return (u < 0.12 || u > 0.94) ? 1 - (u < 0.5 ? u / 0.12 : (1 - u) / 0.06) : 0
        if (name == "wave") return sin(2 * 3.14159265 * t)
        if (name == "slow") return sin(2 * 3.14159265 * t / seconds)
        if (name == "spin") return 360 * t / seconds
        if (name == "in") return t < 1 ? t : 1
        print "unknown value " name > "/dev/stderr"; exit 1
    }
    END {
        for (f = 0; f < frames; ++f) {
            t = f / rate; rest = text; done = ""
            while (match(rest, /@[a-z]+2?(\*-?[0-9.]+)?([+-][0-9.]+)?@/)) {
                at = RSTART; length_ = RLENGTH
                token = substr(rest, at + 1, length_ - 2)
                c = 0
                if (match(token, /[+-][0-9.]+$/) && substr(token, RSTART - 1, 1) != "*") {
                    c = substr(token, RSTART) + 0; token = substr(token, 1, RSTART - 1)
                }
                k = 1; name = token
                if (split(token, part, "*") == 2) { name = part[1]; k = part[2] + 0 }
                done = done substr(rest, 1, at - 1) sprintf("%.3f", value(name, t) * k + c)
                rest = substr(rest, at + length_)
            }
            printf "%s", done rest > sprintf("%s/%04d.svg", out, f)
            close(sprintf("%s/%04d.svg", out, f))
        }
    }' "$(dirname "$film")/$picture"
for drawing in "$work"/*.svg; do
    rsvg-convert --output "${drawing%.svg}.png" "$drawing" || fail "cannot draw ${drawing##*/}"
done

mkdir -p "$(dirname "$output")"
ffmpeg -loglevel error -y -framerate "$rate" -i "$work/%04d.png" -i "$work/music.ogg" -t "$seconds" \
    -c:v libx264 -preset veryfast -crf 26 -pix_fmt yuv420p -c:a aac -b:a 96k -movflags +faststart \
    "$work/film.mp4" || fail 'ffmpeg could not put the film together'
mv "$work/film.mp4" "$output"
