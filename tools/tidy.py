#!/usr/bin/env python3
"""Runs clang-tidy over src, skipping each file whose inputs are as they were in an earlier clean run.

Usage: tidy.py BUILD_FOLDER [part of a path]    The folder must be freshly built. KOVAR_JOBS limits the parallel jobs.
"""

import functools
import hashlib
import json
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

TIDY = "clang-tidy-19"
ROOT = Path(__file__).resolve().parent.parent
CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "kovar" / "tidy"
CACHE_SECONDS = 30 * 24 * 3600


def output_of(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


@functools.cache
def digest_of(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


def project_inputs(build):
    """For each object file, the project's files that the compiler read for it."""
    inputs = {}
    for block in output_of("ninja", "-C", build, "-t", "deps").split("\n\n"):
        target, *files = block.strip().split("\n")
        paths = (os.path.normpath(os.path.join(build, file.strip())) for file in files)
        inputs[target.partition(": #deps")[0]] = sorted(path for path in paths if path.startswith(f"{ROOT}/src/"))
    return inputs


def stamp_of(entry, inputs, setup):
    """The file whose existence says that these very inputs have passed."""
    files = inputs[entry["command"].partition(" -o ")[2].split()[0]]
    key = "\n".join([setup, entry["command"], *(path + digest_of(path) for path in files)])
    return CACHE / hashlib.sha256(key.replace(str(ROOT), "").encode()).hexdigest()


def passes(build, source, stamp):
    if not stamp.exists():
        result = subprocess.run([TIDY, "-p", build, "--quiet", source], capture_output=True, text=True)
        if result.returncode != 0:
            print(result.stdout or result.stderr, flush=True)
            return False
    stamp.touch()
    return True


def forget_old_stamps():
    for stamp in CACHE.iterdir():
        if stamp.stat().st_mtime < time.time() - CACHE_SECONDS:
            stamp.unlink(missing_ok=True)


def main(build, wanted=""):
    build = Path(build).resolve()
    CACHE.mkdir(parents=True, exist_ok=True)
    setup = output_of(TIDY, "--version") + digest_of(ROOT / ".clang-tidy")
    inputs = project_inputs(build)
    stamps = {
        entry["file"]: stamp_of(entry, inputs, setup)
        for entry in json.loads((build / "compile_commands.json").read_text())
        if Path(entry["file"]).resolve().is_relative_to(ROOT / "src") and wanted in entry["file"]
    }
    print(f"{sum(not stamp.exists() for stamp in stamps.values())} of {len(stamps)} files to check", flush=True)
    with ThreadPoolExecutor(int(os.environ.get("KOVAR_JOBS") or len(os.sched_getaffinity(0)))) as pool:
        results = list(pool.map(functools.partial(passes, build), stamps.keys(), stamps.values()))
    forget_old_stamps()
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) > 1 else __doc__)
