#!/usr/bin/env python3
"""Checks that includes point down the layers, and that each library is included only by the folders that wrap it.

Usage: check_includes.py [source folder]
"""

import re
import sys
from pathlib import Path

# Lowest first. A folder may include its own row and those before it; the longest matching name counts.
LAYERS = [
    ["engine"],
    ["foundation"],
    ["sharedlogic"],
    ["ui/framework", "metaclient", "match/net"],
    ["match", "ui", "social"],
    ["content"],
    ["app"],
]

STORAGE_AND_WIRE = ["engine/io", "engine/services", "engine/sockets"]

# How a library's headers begin, and who may include them. GLM, fmt and the JSON library are for everyone.
LIBRARIES = [
    (r"SDL", ["engine/window", "engine/render", "engine/input", "engine/canvas"]),
    (r"GLES|EGL/|KHR/", ["engine/window", "engine/render"]),
    (r"bullet/|bt[A-Z]|Bullet|LinearMath/", ["engine/physics"]),
    (r"recastnavigation/|Recast|Detour", ["engine/navigation"]),
    (r"enet/", ["engine/net"]),
    (r"AL/", ["engine/audio"]),
    (r"curl/|asio|msgpack|SQLiteCpp/|sqlite3|openssl/|zlib|lz4", STORAGE_AND_WIRE),
    (r"spdlog/|utf8|boost/", ["engine/core", "engine/io"]),
]

INCLUDE = re.compile(r'\s*#\s*include\s*(["<])([^">]+)')


def is_within(path, folder):
    return path.startswith(folder + "/")


def layer_of(path):
    """The row of LAYERS and the folder in it, or None."""
    matches = [(row, folder) for row, folders in enumerate(LAYERS) for folder in folders if is_within(path, folder)]
    return max(matches, key=lambda match: len(match[1]), default=None)


def complaint(source, quoted, header):
    for pattern, folders in LIBRARIES:
        if re.match(pattern, header):
            allowed = any(is_within(source, folder) for folder in folders)
            return None if allowed else f"{header} may only be included in {', '.join(folders)}"
    own, other = layer_of(source), layer_of(header)
    if quoted and (other is None or ".." in header.split("/")):
        return f"{header} is not a path from the source folder"
    if own is None:
        return "this file is in no layer"
    if other and other[0] > own[0]:
        return f"{header} points upward: {own[1]} lies below {other[1]}"
    return None


def complaints(root):
    for file in sorted([*root.rglob("*.h"), *root.rglob("*.cpp")]):
        source = file.relative_to(root).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            include = INCLUDE.match(line)
            if include and (text := complaint(source, include[1] == '"', include[2])):
                yield f"{file}:{number}: error: {text}"


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    sys.exit("\n".join(complaints(root)) or None)


if __name__ == "__main__":
    main()
