#!/usr/bin/env python3
"""Copy File(s) through orvrun against cp: 5,000 small files, a tree of 3,000 small
files in 30 folders (Recurse against cp -r) and one large file (1 GiB by default).

Prints the best and the median time of each, their ratios (orvrun / cp) and the runner's peak memory.
Aim: within 1.3x of cp on the flat small files, 1.2x on the tree, 1.05x on the large file.
Usage: bench/copy_bench.py [--orvrun build/bin/orvrun] [--dir /tmp/somewhere] [--large-mib 1024]
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

PROJECT = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.files.copy">
    <property name="FileSpec">{spec}</property>
    <property name="Target">{target}</property>
    <property name="TargetIsDir">True</property>
    <property name="LogFilesAffected">False</property>{extra}
  </action>
</actions></project>
"""


def timed(cmd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return elapsed, after.ru_maxrss, before.ru_maxrss


def fresh(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


def measure(runs, prepare, cmd):
    """(best, median, peak RSS) of `runs` runs."""
    times = []
    peak = 0
    for _ in range(runs):
        prepare()
        subprocess.run(["sync"], check=False)
        elapsed, maxrss, _ = timed(cmd)
        peak = max(peak, maxrss)
        times.append(elapsed)
    return min(times), statistics.median(times), peak


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--dir", default=None)
    parser.add_argument("--large-mib", type=int, default=1024)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="orv-bench-", dir=args.dir)
    try:
        small = os.path.join(work, "small")
        os.makedirs(small)
        for i in range(5000):
            with open(os.path.join(small, f"f{i:05}.txt"), "wb") as f:
                f.write(os.urandom(512 + (i % 7) * 300))
        tree = os.path.join(work, "tree")
        for d in range(30):
            folder = os.path.join(tree, f"d{d:02}")
            os.makedirs(folder)
            for i in range(100):
                with open(os.path.join(folder, f"f{i:03}.txt"), "wb") as f:
                    f.write(os.urandom(512 + (i % 7) * 300))
        large = os.path.join(work, "large")
        os.makedirs(large)
        with open(os.path.join(large, "big.bin"), "wb") as f:
            chunk = os.urandom(1 << 20)
            for _ in range(args.large_mib):
                f.write(chunk)

        results = {}
        recurse = ("\n    <property name=\"Recurse\">True</property>"
                   "\n    <property name=\"Force\">True</property>")
        for label, src, pattern in (("small", small, "*.txt"), ("tree", tree, "*"), ("large", large, "big.bin")):
            out_orv = os.path.join(work, "out-orv-" + label)
            out_cp = os.path.join(work, "out-cp-" + label)
            project = os.path.join(work, label + ".orvproj")
            with open(project, "w") as f:
                f.write(PROJECT.format(spec=os.path.join(src, pattern), target=out_orv,
                                       extra=recurse if label == "tree" else ""))
            orv = measure(args.runs, lambda: fresh(out_orv), [args.orvrun, project])
            if label == "tree":
                # The whole tree into a fresh folder, as cp -r copies it.
                cp = measure(args.runs, lambda: shutil.rmtree(out_cp, ignore_errors=True), ["cp", "-r", src, out_cp])
            else:
                # cp with the shell's glob, as a user would copy the same files.
                cp = measure(args.runs, lambda: fresh(out_cp), ["sh", "-c", f'cp "{src}"/{pattern} "{out_cp}"/'])
            results[label] = (orv, cp)

        # The runner's own start-up (loading the package and its libraries), for reading the ratios.
        empty = os.path.join(work, "empty.orvproj")
        with open(empty, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<project><actions></actions></project>\n')
        _, startup, _ = measure(args.runs, lambda: None, [args.orvrun, empty])

        print(f"{args.runs} runs each; best and median")
        for label, (orv, cp) in results.items():
            print(f"{label:5}: orvrun {orv[0]:7.3f} / {orv[1]:7.3f} s  cp {cp[0]:7.3f} / {cp[1]:7.3f} s  "
                  f"ratio {orv[0] / cp[0]:5.2f} / {orv[1] / cp[1]:5.2f}  orvrun peak RSS {orv[2] / 1024:.1f} MiB")
        for label, text, aim in (("small", "small files", 1.3), ("tree", "tree (3,000 files in 30 folders)", 1.2),
                                 ("large", "large file", 1.05)):
            orv, cp = results[label]
            print(f"ratio {text}: best {orv[0] / cp[0]:.2f}, median {orv[1] / cp[1]:.2f} (aim <= {aim})")
        print(f"orvrun start-up (median) {startup:.3f} s; tree median ratio without it: "
              f"{(results['tree'][0][1] - startup) / results['tree'][1][1]:.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
