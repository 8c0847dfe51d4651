#!/usr/bin/env bash
# Usage: tools/fuzz.sh SECONDS [TARGET...]
# Builds the fuzz targets (tests/fuzz, in the sanitize preset) and runs each for SECONDS, two at a time (KOVAR_JOBS
# sets how many), every target of tests/fuzz without TARGET. What a target finds stays in build/sanitize/fuzz/TARGET/
# as its corpus, for the next run to start from; its log is TARGET.log beside it, and an input that crashed, leaked or
# hung is kept there as TARGET-crash-*, TARGET-leak-* or TARGET-timeout-*. Ends with an error if any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
(($# > 0)) || {
    sed -n '2,6s/^# //p' "$0" >&2
    exit 2
}
seconds=$1
shift
if (($# > 0)); then
    targets=("$@")
else
    mapfile -t targets < <(basename -s .cpp tests/fuzz/*.cpp)
fi
KOVAR_JOBS=${KOVAR_JOBS:-2} tools/build.sh sanitize "${targets[@]}"

folder=build/sanitize/fuzz
run_one() {
    local target=$1 seconds=$2 folder=$3
    mkdir -p "$folder/$target"
    # The limits are those of the short runs in the tests.
    if "build/sanitize/$target" "$folder/$target" -max_total_time="$seconds" -timeout=20 -malloc_limit_mb=64 \
        -print_final_stats=1 -artifact_prefix="$folder/$target-" >"$folder/$target.log" 2>&1; then
        echo "$target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$folder/$target.log") runs," \
            "$(grep -o 'DONE .*' "$folder/$target.log" | tail -1)"
    else
        echo "$target: FAILED, see $folder/$target.log"
        return 1
    fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "${KOVAR_JOBS:-2}" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$folder"
