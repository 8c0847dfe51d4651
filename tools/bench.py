#!/usr/bin/env python3
"""Runs the benchmarks of tests/bench and prints each figure beside its target, as one table.

    tools/bench.py                     every benchmark, each run three times
    tools/bench.py -f 'Server|MapLoad' those whose name matches a regular expression
    tools/bench.py -r 5                each run five times
    tools/bench.py --list              the figures and their targets, without running anything
    tools/bench.py --json runs.json    also keeps the benchmark program's own output
    tools/bench.py --program P         runs the benchmark program P, e.g. a copy kept from another tree
    tools/bench.py --from runs.json    prints the table of a kept output again, running nothing

It builds nothing: build first (tools/build.sh release kovar kovar_bench). The program's progress goes to stderr and
the table to stdout. A benchmark that fixes its own repetitions keeps them: the whole processes and the chat's five
seconds run as often as their sources say, and the seeded bot matches and soaks, whose figures do not change from run
to run, once. Every benchmark shows at least its time; the figures that have a target are listed in TARGETS below, the
one place where targets live. The median and range are over the runs. The exit status is 1 if a figure misses its
target or a benchmark failed.
"""

import argparse
import json
import re
import statistics
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


@dataclass
class Figure:
    """One figure of the benchmarks whose names match `pattern`: `value` is "time" (wall or manual time), "cpu" (the
    CPU time, of all threads where the benchmark measures the process) or the name of one of its counters. Within
    `low`..`high` it passes; either may be None."""

    pattern: str
    value: str
    what: str
    unit: str = ""
    low: float | None = None
    high: float | None = None


TARGETS = [
    Figure(r"^CanvasFrameOf300Widgets/0$", "cpu", "300 widgets, frame with no change", "ms", high=0.3),
    Figure(r"^CanvasFrameOf300Widgets/0$", "DrawCalls", "300 widgets, draw calls", high=10),
    Figure(r"^CommandWithHash/", "cpu", "profile command and its state hash, every item owned", "us", high=50),
    Figure(r"^NetServerTick/", "median_us", "server time a tick, 16 players and clients", "us", high=200),
    Figure(r"^NetServerTick/", "peak_down_kBps", "peak download of a client", "kB/s", high=28),
    Figure(r"^NetServerTick/", "peak_up_kBps", "peak upload of a client", "kB/s", high=8),
    Figure(r"^NetServerTick/(?!0$)", "largest_packet", "largest datagram (simulated link)", "B", high=1200),
    Figure(r"^NetSoak/", "heap_growth", "heap at the end over heap at half time, 30 min soak", high=1.1),
    Figure(r"^BotMatches/", "finished", "share of the 20 seeded matches played to the end", low=1),
    Figure(r"^BotMatches/", "rounds", "rounds over the 20 matches (the same seeds give the same)"),
    Figure(r"^BotMatches/", "attackers_won", "share of rounds the attackers won", low=0.35, high=0.65),
    Figure(r"^BotMatches/", "defenders_won", "share of rounds the defenders won", low=0.35, high=0.65),
    Figure(r"^BotMatches/", "planted", "share of rounds with the bomb planted", low=0.30),
    Figure(r"^BotMatches/", "defuses", "defuses over the 20 matches", low=1),
    Figure(r"^BotMatches/", "explosions", "explosions over the 20 matches", low=1),
    Figure(r"^BotMatches/", "primaries", "share of bots with a primary at battle start", low=0.01),
    Figure(r"^BotMatches/", "longest_stuck_s", "longest that a bot stayed stuck", "s", high=10),
    Figure(r"^BotMatches/", "left_the_map", "times a bot stood outside the play area", high=0),
    Figure(r"^BotBattleFrame/(?!paced)", "mean_ms", "server frame, 16 bots fighting, mean CPU", "ms", high=0.5),
    Figure(r"^BotBattleFrame/(?!paced)", "p99_ms", "server frame, 16 bots fighting, 99th percentile", "ms", high=2),
    Figure(r"^BotBattleFrame/paced", "mean_ms", "server frame, 16 bots, paced at 60 a second, mean CPU", "ms"),
    Figure(r"^BotBattleFrame/", "allocations", "allocations of a steady server frame (mean)", high=2),
    Figure(r"^MapLoad/", "time", "map read, built and baked", "ms", high=300),
    Figure(r"^ServerListening$", "time", "server process, launch to listening", "ms", high=200),
    Figure(r"^ServerWithBotsFighting$", "cpu_ms_per_s", "server process, 16 bots fighting: CPU a second", "ms/s",
           high=15),
    Figure(r"^ServerWithBotsFighting$", "resident_MiB", "server process, 16 bots fighting: resident", "MiB", high=40),
    Figure(r"^SixteenFighters/quality:0$", "time", "16 fighters at 1280x720, quality 0 (60 fps)", "ms", high=1000 / 60),
    Figure(r"^SixteenFighters/quality:1$", "time", "16 fighters at 1280x720, quality 1 (40 fps)", "ms", high=1000 / 40),
    Figure(r"^SixteenFighters/", "own_cpu_ms", "16 fighters, CPU a frame outside the driver", "ms", high=2),
    Figure(r"^SixteenFighters/", "resident_MiB", "16 fighters, resident", "MiB", high=250),
    Figure(r"^MenuStartup/", "time", "launch to a menu that takes clicks", "ms", high=1000),
    Figure(r"Open$", "time", "screen opened to the end of its first frame", "ms", high=100),
    Figure(r"^ChatWithoutServer/", "longest_frame_ms", "chat without its server: longest frame in 5 s", "ms"),
    Figure(r"^ChatWithoutServer/", "quit_ms", "chat without its server: the quit", "ms", high=1000),
]

# What each benchmark measures, for those that have no target of their own.
MEASURES = {
    r"^CanvasFrameOf300Widgets/1$": "300 widgets, one label changing",
    r"^MapFrame/": "overview camera frame of a map, quality 1",
    r"^PlayerCommand$": "one executed player command among ten players",
    r"^MotorStep$": "one step of a character motor",
    r"^Raycast": "a ray through a map's colliders",
    r"^TriggerFrame$": "a frame of trigger overlaps",
    r"^NavMeshBake$": "navigation mesh baked",
    r"^NavMeshPath$": "one path over the navigation mesh",
    r"^ShowcaseFrame/": "drawn frame of the showcase scene",
    r"^ShowcaseFirstFrame$": "the showcase's first drawn frame",
    r"^LoadBalancePages$": "balance pages read and checked",
    r"^MenuLoopRender$": "the menu's music loop rendered",
    r"^ServerShot/": "server hit detection of one shot (0 pistol, 1 shotgun)",
}

# Benchmarks without a target whose counters, not their time, say what they measure.
SHOWN = {
    r"^ServerIdle$": [("cpu_ms_per_s", "server process, nobody joined (its bots play): CPU a second", "ms/s"),
                      ("resident_MiB", "server process, nobody joined: resident", "MiB")],
}

# What Google Benchmark adds to a name for the settings of a run.
_DECORATIONS = re.compile(r"/(iterations:\d+|repeats:\d+|process_time|real_time|manual_time|min_time:[\d.]+)")

_UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}


def short_name(run_name):
    return _DECORATIONS.sub("", run_name)


def program(given):
    found = Path(given) if given else ROOT / "build" / "release" / "kovar_bench"
    if not found.exists():
        sys.exit(f"{found} is missing: build it first with tools/build.sh release kovar kovar_bench")
    return found


def run(pattern, repetitions, keep, given):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command = [str(program(given)), f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
                   f"--benchmark_out={out.name}", "--benchmark_out_format=json"]
        subprocess.run(command, stdout=sys.stderr, check=False, cwd=ROOT)
        text = Path(out.name).read_text() if Path(out.name).stat().st_size else '{"benchmarks": []}'
    if keep:
        Path(keep).write_text(text)
    return json.loads(text)["benchmarks"]


def value_of(entry, figure):
    if figure in ("time", "cpu"):
        key = "real_time" if figure == "time" else "cpu_time"
        return entry[key] * _UNITS[entry["time_unit"]]
    if figure == "heap_growth":
        return entry["heap_end_MB"] / entry["heap_half_MB"] if entry.get("heap_half_MB") else None
    return entry.get(figure)


def number(value):
    if value is None:
        return "-"
    if value == 0 or abs(value) >= 100:
        return f"{value:.0f}"
    if abs(value) >= 10:
        return f"{value:.1f}"
    if abs(value) >= 1:
        return f"{value:.2f}"
    return f"{value:.3f}"


def target_text(figure):
    if figure.low is not None and figure.high is not None:
        return f"{number(figure.low)}..{number(figure.high)}"
    if figure.high is not None:
        return f"<= {number(figure.high)}"
    if figure.low is not None:
        return f">= {number(figure.low)}"
    return "-"


def rows_for(name, entries):
    """The table's rows for one benchmark: its figures with targets, or else its time."""
    figures = [figure for figure in TARGETS if re.search(figure.pattern, name)]
    if not figures:
        what = next((text for pattern, text in MEASURES.items() if re.search(pattern, name)), "")
        figures = [Figure("", "time", what, entries[0]["time_unit"])]
        shown = next((counters for pattern, counters in SHOWN.items() if re.search(pattern, name)), None)
        if shown:
            figures = [Figure("", counter, what, unit) for counter, what, unit in shown]
    rows = []
    for figure in figures:
        if figure.value == "time" and not figure.unit:
            figure.unit = "ms"
        values = [value_of(entry, figure.value) for entry in entries]
        values = [value for value in values if value is not None]
        if figure.value in ("time", "cpu") and figure.unit != "ms":
            values = [value / _UNITS[figure.unit] for value in values]
        if not values:
            rows.append((name, figure.what, "-", "-", target_text(figure), "no figure", figure.unit))
            continue
        median = statistics.median(values)
        spread = f"{number(min(values))}..{number(max(values))}" if len(values) > 1 else ""
        has_target = figure.low is not None or figure.high is not None
        passes = (figure.low is None or median >= figure.low) and (figure.high is None or median <= figure.high)
        verdict = ("pass" if passes else "MISS") if has_target else ""
        rows.append((name, figure.what, number(median), spread, target_text(figure), verdict, figure.unit))
    return rows


def print_table(rows):
    header = ("benchmark", "measures", "median", "range", "target", "unit", "result")
    table = [header] + [(name, what, median, spread, target, unit, verdict)
                        for name, what, median, spread, target, verdict, unit in rows]
    widths = [max(len(row[column]) for row in table) for column in range(len(header))]
    numeric = {2, 3, 4}
    for index, row in enumerate(table):
        cells = [cell.rjust(width) if column in numeric else cell.ljust(width)
                 for column, (cell, width) in enumerate(zip(row, widths))]
        print("  ".join(cells).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("-f", "--filter", default=".", help="regular expression over benchmark names")
    parser.add_argument("-r", "--repetitions", type=int, default=3, help="runs of each benchmark (default 3)")
    parser.add_argument("--json", help="file to keep the benchmark program's output in")
    parser.add_argument("--program", help="the benchmark program (default build/release/kovar_bench)")
    parser.add_argument("--from", dest="kept", help="a kept output (--json) to print instead of running")
    parser.add_argument("--list", action="store_true", help="print the targets and run nothing")
    arguments = parser.parse_args()

    if arguments.list:
        print_table([(figure.pattern, figure.what, "", "", target_text(figure), "", figure.unit)
                     for figure in TARGETS])
        return 0

    if arguments.kept:
        entries = json.loads(Path(arguments.kept).read_text())["benchmarks"]
    else:
        entries = run(arguments.filter, arguments.repetitions, arguments.json, arguments.program)
    runs = {}
    failed = []
    for entry in entries:
        if entry.get("run_type") == "aggregate":
            continue
        name = short_name(entry["run_name"])
        if entry.get("error_occurred"):
            failed.append((name, entry.get("error_message", "")))
            continue
        runs.setdefault(name, []).append(entry)

    rows = []
    for name, samples in runs.items():
        rows += rows_for(name, samples)
    for name, message in failed:
        if name not in runs:
            rows.append((name, message, "-", "-", "-", "FAILED", ""))
    print_table(rows)
    misses = sum(1 for row in rows if row[5] in ("MISS", "FAILED", "no figure"))
    print(f"\n{len(runs)} benchmarks, {len(rows)} figures, {misses} missed or failed")
    return 1 if misses or failed else 0


if __name__ == "__main__":
    sys.exit(main())
