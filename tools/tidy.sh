#!/usr/bin/env bash
# Runs clang-tidy's bug-finding checks (the root's .clang-tidy) over our sources, three files at a time.
#
#   tools/tidy.sh [FILE...]     every .cpp of src/ and tools/ when no file is named
#
# The build's compile database holds flags that only GCC knows and names GCC's precompiled header, which clang
# cannot read. So this writes a copy beside it with those flags gone and the precompiled header's text included as a
# plain header. The enums' names are unfolded from a few hundred values, deeper than clang's default nesting allows.
# Exits non-zero when clang-tidy reports anything.
set -euo pipefail
root=$(dirname "$(dirname "$(readlink -f "$0")")")
build=$root/build
jobs=${TIDY_JOBS:-3}

command -v clang-tidy >/dev/null || { echo "tools/tidy.sh needs clang-tidy: apt-get install clang-tidy" >&2; exit 2; }
[[ -f $build/compile_commands.json ]] || cmake -S "$root" --preset default >&2
tidy=$build/tidy
mkdir -p "$tidy"
pch=$build/CMakeFiles/precompiled.dir/cmake_pch.hxx
cp "$pch" "$tidy/precompiled.h"

sed -E \
    -e "s# -include [^ ]*cmake_pch\.hxx# -include $tidy/precompiled.h#g" \
    -e 's# -fpch-preprocess##g; s# -Winvalid-pch##g; s# -ffile-prefix-map=[^ ]*##g' \
    -e 's# -Werror##g; s# -Wno-restrict##g; s# -g1##g' \
    "$build/compile_commands.json" >"$tidy/compile_commands.json"

if (($# > 0)); then
    printf '%s\n' "$@"
else
    cd "$root" && git ls-files 'src/*.cpp' 'tools/*.cpp'
fi | sed "s#^\([^/]\)#$root/\1#" |
    { xargs -P "$jobs" -n 1 clang-tidy -p "$tidy" --quiet --extra-arg=-fbracket-depth=1024 2>/dev/null || true; } | tee "$tidy/findings.txt"

# A finding is a line "file:line:col: warning: ... [check]"; count each place once, since a header is seen by many files.
count=$({ grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$tidy/findings.txt" || true; } | sort -u | wc -l)
echo "clang-tidy: $count findings"
((count == 0))
