#!/usr/bin/env python3
"""Start-up of orvrun on an empty project with every package installed, beside `true`
run the same way (a fork and exec from this script), alternating, so both see one machine.

Prints the minimum and median of each, the runner's own cost (orvrun - true), the packages
it loaded, and whether the median stays under the 50 ms budget.
Usage: bench/startup_bench.py [--orvrun build/bin/orvrun] [--runs 41]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

BUDGET_S = 0.050


def once(cmd, env):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, env=env)
    return time.perf_counter() - start


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--runs", type=int, default=41)
    args = parser.parse_args()

    plugins = os.path.join(os.path.dirname(args.orvrun), "plugins")
    packages = sorted(n for n in os.listdir(plugins) if n.endswith(".so")) if os.path.isdir(plugins) else []
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    with tempfile.TemporaryDirectory(prefix="orv-startup-") as work:
        env["XDG_CONFIG_HOME"] = work  # no options file of the user's in the figure
        empty = os.path.join(work, "empty.orvproj")
        with open(empty, "w") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<project><actions></actions></project>\n')
        orv_cmd, true_cmd = [args.orvrun, empty], ["true"]
        for _ in range(3):  # warm the page cache
            once(orv_cmd, env)
        orv, true = [], []
        for _ in range(args.runs):
            orv.append(once(orv_cmd, env))
            true.append(once(true_cmd, env))

    def ms(v):
        return f"{v * 1000:6.1f} ms"

    print(f"packages in {plugins}: {', '.join(packages) or 'none'}")
    print(f"orvrun empty project: min {ms(min(orv))}  median {ms(statistics.median(orv))}")
    print(f"true:                 min {ms(min(true))}  median {ms(statistics.median(true))}")
    own = statistics.median(orv) - statistics.median(true)
    print(f"orvrun's own start-up (median orvrun - median true): {ms(own)}")
    print(f"ratio orvrun / true (medians): {statistics.median(orv) / statistics.median(true):.1f}")
    verdict = "within" if statistics.median(orv) < BUDGET_S else "OVER"
    print(f"median start-up {ms(statistics.median(orv))}: {verdict} the {BUDGET_S * 1000:.0f} ms budget")
    return 0


if __name__ == "__main__":
    sys.exit(main())
