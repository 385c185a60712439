"""Runs the test programs of one build under Wine. Started by ./dev, which sets the scene.

Every program runs in its own copy of the program folder, so that it may write mavek.ini there or
take a library away.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

TIME_LIMIT = 300  # seconds for one program
EMULATED_TIME_LIMIT = 900
# An emulated machine keeps no real time and would take too long over ffmpeg.
LEFT_OUT_WHEN_EMULATED = "*RealTime*:*Ffmpeg*"


@dataclass
class Result:
    passed: int = 0
    failed: list = field(default_factory=list)
    skipped: list = field(default_factory=list)


def lay_out(build, program):
    folder = Path(os.environ["SCRATCH"], program)
    folder.mkdir()
    for source, target in ((build / "mavek", folder), (build / "fixtures", folder / "fixtures")):
        if source.exists():
            shutil.copytree(source, target, dirs_exist_ok=True)
    shutil.copy(build / "bin" / f"{program}.exe", folder)
    return folder


def execute(folder, arguments, time_limit):
    """Runs the program that the folder was laid out for.

    Returns the exit status (None after the time limit) and everything printed.
    """
    # A file, not a pipe: Wine's background processes would hold a pipe open.
    log_path = folder.with_suffix(".log")
    with open(log_path, "wb") as log:
        process = subprocess.Popen([os.environ["WINE"], f"{folder.name}.exe", *arguments],
                                   cwd=folder, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                   start_new_session=True)
        try:
            status = process.wait(time_limit)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            status = None
    return status, log_path.read_text(errors="replace").replace("\r", "")


def without_passed_tests(output):
    output = re.sub(r"^\[ RUN      \] (\S+)\n\[       OK \] \1 .*\n", "", output, flags=re.M)
    return re.sub(r"^(\[-{10}\].*)?\n", "", output, flags=re.M)


def left_out_tests(folder, time_limit):
    _, listing = execute(folder, ["--gtest_list_tests",
                                  f"--gtest_filter={LEFT_OUT_WHEN_EMULATED}"], time_limit)
    suite, names = "", []
    for line in filter(str.strip, listing.splitlines()):
        if line.startswith(" "):
            names.append(suite + line.split()[0])
        else:
            suite = line.split()[0]
    return names


def run_program(options, name):
    started = time.monotonic()
    folder = lay_out(options.build, f"{name}_tests")
    result, test_filter, time_limit = Result(), options.tests, TIME_LIMIT
    if options.emulated:
        time_limit = EMULATED_TIME_LIMIT
        result.skipped = left_out_tests(folder, time_limit)
        test_filter += (":" if "-" in test_filter else "-") + LEFT_OUT_WHEN_EMULATED
    status, output = execute(folder, [f"--gtest_filter={test_filter}"], time_limit)
    shutil.rmtree(folder, ignore_errors=True)

    def tests_marked(mark):
        return re.findall(rf"^\[ *{mark} *\] ([^\s,]+).* \(\d+ ms\)$", output, flags=re.M)

    result.passed = len(tests_marked("OK"))
    result.failed = tests_marked("FAILED")
    result.skipped += tests_marked("SKIPPED")
    if status is None:
        result.failed.append(f"{name}: stopped after {time_limit} s")
    elif not re.search(r"^\[  PASSED  \]", output, flags=re.M) or (status and not result.failed):
        result.failed.append(f"{name}: ended with status {status}")

    report = without_passed_tests(output) if result.failed else ""
    if result.passed or result.failed:
        report += (f"{'FAIL' if result.failed else 'ok':4}  {name:16} {result.passed:4} tests "
                   f"{time.monotonic() - started:6.1f} s\n")
    print(report, end="", flush=True)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--emulated", action="store_true")
    parser.add_argument("build", type=Path)
    parser.add_argument("filter", nargs="?", default="")
    options = parser.parse_args()
    only, _, tests = options.filter.rpartition("/")
    options.tests = tests or "*"

    listed = [line.split() for line in (options.build / "tests.txt").read_text().splitlines()]
    chosen = [(name, alone == "1") for name, alone in listed if only in ("", name)]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        results = list(pool.map(lambda name: run_program(options, name),
                                [name for name, alone in chosen if not alone]))
    results += [run_program(options, name) for name, alone in chosen if alone]

    passed = sum(result.passed for result in results)
    failed = [test for result in results for test in result.failed]
    skipped = [test for result in results for test in result.skipped]
    for heading, names in (("Left out", skipped), ("Failed", failed)):
        if names:
            print(f"{heading}:", *names, sep="\n  ")
    print(f"{passed} passed, {len(failed)} failed" + (f", {len(skipped)} skipped" if skipped else ""))
    return 0 if passed and not failed else 1


if __name__ == "__main__":
    sys.exit(main())
