#!/usr/bin/env python3
"""Start-up detection of installed Delphi generations: `orvrun --list-actions` with a machine
registry of 50,000 values (Delphi 11 and 12 installed among 5,000 other keys, --installed "" for none) beside the same
run with an empty machine registry, alternating, so both see one machine.

Detection reads each registry root once, however many generations it probes, so the large
registry may cost only the one parse. Prints the medians and their ratio.
Aim: under 1.1x.
Usage: bench/delphi_detection_bench.py [--orvrun build/bin/orvrun] [--runs 31] [--values 50000]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

AIM = 1.1
HEADER = "Windows Registry Editor Version 5.00\r\n\r\n"


def once(cmd, env):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    return time.perf_counter() - start


def write_registry(folder, values, installed):
    os.makedirs(folder, exist_ok=True)
    lines = [HEADER]
    for bds in installed:
        lines.append(f"[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Embarcadero\\BDS\\{bds}]\r\n")
        lines.append(f"\"RootDir\"=\"/opt/rad/{bds}\"\r\n\r\n")
    per_key = 10
    for k in range(values // per_key):
        lines.append(f"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor{k % 50}\\Product{k}]\r\n")
        for v in range(per_key):
            lines.append(f"\"Value{v}\"=\"some text for value {v} of key {k}\"\r\n")
        lines.append("\r\n")
    with open(os.path.join(folder, "HKEY_LOCAL_MACHINE.reg"), "w", newline="") as f:
        f.write("".join(lines))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--values", type=int, default=50000)
    parser.add_argument("--installed", default="22.0,23.0", help="IDE versions installed in the large registry")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="orv-delphi-") as work:
        large, empty = os.path.join(work, "large"), os.path.join(work, "empty")
        write_registry(large, args.values, [v for v in args.installed.split(",") if v])
        os.makedirs(empty)
        base = dict(os.environ)
        base.pop("QT_QPA_PLATFORM", None)
        base["XDG_CONFIG_HOME"] = os.path.join(work, "config")  # no options or registry of the user's
        large_env = dict(base, ORV_MACHINE_REGISTRY=large)
        empty_env = dict(base, ORV_MACHINE_REGISTRY=empty)
        cmd = [args.orvrun, "--list-actions"]
        listed = subprocess.run(cmd, check=True, capture_output=True, text=True, env=large_env).stdout
        if "action.bpg.iterator" not in listed:  # a registry the package refused
            print("the Delphi package was not loaded with the large registry", file=sys.stderr)
            return 1
        for _ in range(3):  # warm the page cache
            once(cmd, large_env)
            once(cmd, empty_env)
        with_large, with_empty = [], []
        for _ in range(args.runs):
            with_large.append(once(cmd, large_env))
            with_empty.append(once(cmd, empty_env))

    def ms(v):
        return f"{v * 1000:6.1f} ms"

    size = args.values
    print(f"--list-actions, {size} machine values: min {ms(min(with_large))}  median {ms(statistics.median(with_large))}")
    print(f"--list-actions, empty machine registry: min {ms(min(with_empty))}  median {ms(statistics.median(with_empty))}")
    ratio = statistics.median(with_large) / statistics.median(with_empty)
    print(f"ratio (medians): {ratio:.3f}: {'within' if ratio < AIM else 'OVER'} the {AIM}x aim")
    return 0


if __name__ == "__main__":
    sys.exit(main())
