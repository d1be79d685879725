#!/usr/bin/env python3
"""Project loading through orvrun --validate against xmllint --noout on the same files: one element of 200,000
attributes (orvrun refuses it, as it must, after checking every name), and 100,000 project variables, file sets,
event scripts of one action and properties of one action.

Prints the best time of each beside xmllint's and the ratio (orvrun / xmllint), and orvrun's start-up on an
empty project for reading them. Aim: every file in well under a second. libxml2 checks a tag's attributes for
repeats pair by pair, so xmllint takes minutes on the attribute file: it runs once there.
Usage: bench/load_bench.py [--orvrun build/bin/orvrun] [--dir /tmp/somewhere] [--runs 5] [--count 100000]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n<project>\n'


def files(count):
    n = range(count)
    yield "attributes", 2, (HEAD + '<actions><action type="action.script.run"' +
                            "".join(f' a{i}="v"' for i in range(2 * count)) + "/></actions>\n</project>\n")
    yield "variables", 0, (HEAD + "<variables>\n" +
                           "".join(f'<variable name="V{i}">value {i}</variable>\n' for i in n) +
                           "</variables>\n</project>\n")
    yield "filesets", 0, (HEAD + "<filesets>\n" +
                          "".join(f'<fileset name="S{i}" basedir="/d"><include>*.txt</include></fileset>\n'
                                  for i in n) + "</filesets>\n</project>\n")
    yield "scripts", 0, (HEAD + '<actions><action type="action.script.run">\n' +
                         "".join(f'<script event="On{i}">x = {i};</script>\n' for i in n) +
                         "</action></actions>\n</project>\n")
    # Names the action does not have: each is a warning, and each is still checked for a repeat.
    yield "properties", 0, (HEAD + '<actions><action type="action.script.run">\n' +
                            "".join(f'<property name="P{i}">{i}</property>\n' for i in n) +
                            "</action></actions>\n</project>\n")


def best_of(runs, cmd, expected):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if done.returncode != expected:
            sys.exit(f"{' '.join(cmd)}: exit {done.returncode}, expected {expected}\n{done.stderr.decode()[:500]}")
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--dir", default=None)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--count", type=int, default=100000)
    args = parser.parse_args()
    if not shutil.which("xmllint"):
        sys.exit("xmllint is missing: install libxml2-utils (scripts/setup.sh does)")

    work = tempfile.mkdtemp(prefix="orv-bench-", dir=args.dir)
    try:
        empty = os.path.join(work, "empty.orvproj")
        with open(empty, "w") as f:
            f.write(HEAD + "<actions></actions>\n</project>\n")
        startup = best_of(args.runs, [args.orvrun, "--validate", empty], 0)
        for label, exit_code, text in files(args.count):
            path = os.path.join(work, label + ".orvproj")
            with open(path, "w") as f:
                f.write(text)
            orv = best_of(args.runs, [args.orvrun, "--validate", path], exit_code)
            lint = best_of(1 if label == "attributes" else args.runs, ["xmllint", "--noout", path], 0)
            print(f"{label:10}: {os.path.getsize(path) / 1e6:5.1f} MB  orvrun --validate {orv:6.3f} s  "
                  f"xmllint --noout {lint:6.3f} s  ratio {orv / lint:5.2f}")
        print(f"orvrun start-up on an empty project: {startup:.3f} s")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
