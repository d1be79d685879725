#!/usr/bin/env python3
"""Start-up of orvrun on an empty project with every package installed, beside `true`
run the same way (a fork and exec from this script), alternating, so both see one machine.

Prints the minimum and median of each, the runner's own cost (orvrun - true), the packages
it loaded, and whether the median stays under the 50 ms budget.

Then the same start-up with a large machine registry (a key of --reg-count values and as
many sibling subkeys, about 9 MB at 100,000) against start-up with an empty one, taking
turns: packages are to read the keys they need when an action or a page needs them, so
the ratio large / empty is to stay within 1.5.
Usage: bench/startup_bench.py [--orvrun build/bin/orvrun] [--runs 41] [--reg-count 100000]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

BUDGET_S = 0.050
REGISTRY_RATIO = 1.5


def write_registry(folder, n):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "HKEY_LOCAL_MACHINE.reg"), "w", newline="\r\n") as f:
        f.write("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Bench]\n")
        for i in range(n):
            f.write(f'"Value{i:06}"="text {i}"\n')
        f.write("\n")
        for i in range(n):
            f.write(f'[HKEY_LOCAL_MACHINE\\Software\\Bench\\Key{i:06}]\n"D"="sub {i}"\n\n')


def once(cmd, env):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, env=env)
    return time.perf_counter() - start


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--runs", type=int, default=41)
    parser.add_argument("--reg-count", type=int, default=100000)
    parser.add_argument("--reg-runs", type=int, default=11)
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

        # The same start-up beside a large machine registry and an empty one.
        empty_reg = dict(env, ORV_MACHINE_REGISTRY=os.path.join(work, "empty-registry"))
        big_reg = dict(env, ORV_MACHINE_REGISTRY=os.path.join(work, "big-registry"))
        os.makedirs(empty_reg["ORV_MACHINE_REGISTRY"])
        write_registry(big_reg["ORV_MACHINE_REGISTRY"], args.reg_count)
        reg_size = os.path.getsize(os.path.join(big_reg["ORV_MACHINE_REGISTRY"], "HKEY_LOCAL_MACHINE.reg"))
        once(orv_cmd, big_reg)
        with_empty, with_big = [], []
        for _ in range(args.reg_runs):
            with_empty.append(once(orv_cmd, empty_reg))
            with_big.append(once(orv_cmd, big_reg))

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

    print(f"orvrun, empty machine registry: min {ms(min(with_empty))}  median {ms(statistics.median(with_empty))}")
    print(f"orvrun, {reg_size / 1e6:.1f} MB machine registry ({args.reg_count:,} values + {args.reg_count:,} keys): "
          f"min {ms(min(with_big))}  median {ms(statistics.median(with_big))}")
    ratio = statistics.median(with_big) / statistics.median(with_empty)
    verdict = "within" if ratio <= REGISTRY_RATIO else "OVER"
    print(f"ratio large / empty registry (medians): {ratio:.2f}: {verdict} the {REGISTRY_RATIO}x target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
