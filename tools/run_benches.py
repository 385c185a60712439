"""Runs the benchmarks of one build, one after the other, and prints their figures as a table.

Started by ./dev. A figure that misses its target is marked, but only a benchmark that breaks makes
the run fail: times depend on what else the machine is doing.
"""

import argparse
import os
import re
import shutil
import sys
from pathlib import Path

from run_tests import execute, lay_out

TIME_LIMIT = 900  # seconds for one program
HEADINGS = ("area", "figure", "measured", "target", "")


def run_bench(build, name, test_filter):
    """Returns whether it ran to its end, and its rows of the table."""
    print(f"Measuring {name}", flush=True)
    folder = lay_out(build, f"{name}_bench")
    status, output = execute(folder, [f"--gtest_filter={test_filter or '*'}"], TIME_LIMIT)
    shutil.rmtree(folder, ignore_errors=True)
    rows = [(name, *line.split("\t")) for line in re.findall(r"^FIGURE\t(.*)$", output, flags=re.M)]
    finished = status == 0 and bool(rows)
    if not finished:
        print(output)
    return finished, rows


def print_table(rows):
    widths = [max(map(len, column)) for column in zip(HEADINGS, *rows)]
    print()
    for row in (HEADINGS, *rows):
        print("  ".join(map(str.ljust, row, widths)).rstrip())
    print(f"\nLoad average {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors.")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=Path)
    parser.add_argument("choice", nargs="?", default="")
    options = parser.parse_args()
    only, _, test_filter = options.choice.partition("/")

    table, broken = [], []
    for name in (options.build / "benches.txt").read_text().split():
        if only in ("", name):
            finished, rows = run_bench(options.build, name, test_filter)
            table += rows
            broken += [] if finished else [name]
    print_table(table)
    if broken:
        print("Broken:", *broken)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
