#!/usr/bin/env bash
# Usage: tools/build.sh PRESET [TARGET...]
# Installs what packages.txt lists and the system lacks, then builds. KOVAR_JOBS limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install the equivalents of packages.txt yourself if the build fails." >&2
        return
    fi
    local wanted missing sudo=()
    mapfile -t wanted < <(sed 's/[[:space:]]*#.*//; /^$/d' packages.txt)
    mapfile -t missing < <(comm -23 <(printf '%s\n' "${wanted[@]}" | sort -u) <(
        dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
            sed -n 's/^installed //p' | sort -u))
    ((${#missing[@]} > 0)) || return 0

    ((EUID == 0)) || sudo=(sudo)
    echo "Installing with ${sudo[*]:+sudo }apt-get: ${missing[*]}"
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_missing_packages
[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
exec ninja -C "build/$preset" -j "${KOVAR_JOBS:-$(nproc)}" "$@"
