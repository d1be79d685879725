#!/usr/bin/env python3
"""TFileSelection::ProcessFolder against find -type f on one tree of 100,000 files.

Builds the tree in a temporary folder (100 folders of 10 subfolders of 100 files),
times orv-process-folder and find on it side by side (best of several runs, warm
cache for both), prints both times, the ratio and the program's peak memory.
Aim: the ratio within 1.5.
Usage: bench/process_folder_bench.py [--tool build/bin/orv-process-folder] [--dir /tmp/somewhere] [--runs 5]
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time


def build_tree(root, top=100, sub=10, files=100):
    for a in range(top):
        for b in range(sub):
            folder = os.path.join(root, f"d{a:03}", f"s{b:02}")
            os.makedirs(folder)
            for c in range(files):
                open(os.path.join(folder, f"f{c:03}.txt"), "wb").close()


def best_of(cmd, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, out.count(b"\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", default=os.path.join(here, "..", "build", "bin", "orv-process-folder"))
    parser.add_argument("--dir", default=None)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="orv-pf-", dir=args.dir)
    try:
        tree = os.path.join(work, "tree")
        build_tree(tree)
        orv, orv_count = best_of([args.tool, tree], args.runs)
        find, find_count = best_of(["find", tree, "-type", "f"], args.runs)
        peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        print(f"files:        {orv_count} (find: {find_count})")
        print(f"ProcessFolder: {orv:.3f} s")
        print(f"find:          {find:.3f} s")
        print(f"ratio:         {orv / find:.2f} (aim 1.5 or less)")
        print(f"peak memory of the children: {peak_kib / 1024:.1f} MiB")
        if orv_count != find_count:
            print("file counts differ", file=sys.stderr)
            return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
