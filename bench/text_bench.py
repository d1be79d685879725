#!/usr/bin/env python3
"""Text Find / Replace through orvrun against GNU sed -E on one large file, and
Read Ini File on a 10,000-entry INI file.

Prints each time, the ratios (orvrun / sed) and the runner's peak memory.
Aim: the regular expression no slower than sed (ratio <= 1.0), the literal
replacement ahead of sed's, Read Ini File under 50 ms of action time.
Usage: bench/text_bench.py [--orvrun build/bin/orvrun] [--mib 100] [--dir /tmp]
"""
import argparse
import os
import re
import shutil
import subprocess
import tempfile
import time

FIND = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.text.findreplace">
    <property name="SourcePath">{source}</property>
    <property name="SearchString">{search}</property>
    <property name="MatchRegExpr">{regex}</property>
    <property name="Substitute">{regex}</property>
    <property name="ReplacementMode">trDestinationFile</property>
    <property name="DestinationFile">{target}</property>
    <property name="ReplacementText">{replacement}</property>
  </action>
</actions></project>
"""

READINI = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.ini.read">
    <property name="IniFile">{ini}</property>
    <property name="Section">Section99</property>
    <property name="ValueName">Key99</property>
    <property name="VariableName">Out</property>
  </action>
</actions></project>
"""

EMPTY = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions></actions></project>
"""


def timed(cmd, stdout=subprocess.DEVNULL):
    # wait4 gives this child's own peak: RUSAGE_CHILDREN would keep the
    # largest of every earlier run.
    start = time.perf_counter()
    process = subprocess.Popen(cmd, stdout=stdout)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise subprocess.CalledProcessError(process.returncode, cmd)
    return elapsed, usage.ru_maxrss


def best(runs, cmd, stdout=subprocess.DEVNULL):
    results = [timed(cmd, stdout) for _ in range(runs)]
    return min(r[0] for r in results), max(r[1] for r in results)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--mib", type=int, default=100)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--dir", default=None)
    args = parser.parse_args()
    work = tempfile.mkdtemp(dir=args.dir, prefix="text_bench_")
    try:
        source = os.path.join(work, "big.txt")
        line = b"alpha beta 12345 gamma delta epsilon zeta eta theta iota kappa lambda mu\r\n"
        with open(source, "wb") as f:
            f.write(line * (args.mib * 1024 * 1024 // len(line)))
        size = os.path.getsize(source)
        cases = [
            ("regex", r"beta ([0-9]+) gamma", r"BETA $1 GAMMA", r"beta ([0-9]+) gamma", r"BETA \1 GAMMA", "True"),
            ("literal", "lambda", "LAMBDA", "lambda", "LAMBDA", "False"),
        ]
        for label, search, replacement, sed_search, sed_replacement, regex in cases:
            target = os.path.join(work, label + ".out")
            project = os.path.join(work, label + ".orvproj")
            with open(project, "w") as f:
                f.write(FIND.format(source=source, search=search, regex=regex, target=target,
                                    replacement=replacement))
            orv, rss = best(args.runs, [args.orvrun, project])
            sed_target = os.path.join(work, label + ".sed")
            sed_cmd = ["sed", "-E", f"s/{sed_search}/{sed_replacement}/g", source]
            sed, _ = best(args.runs, sed_cmd)
            with open(sed_target, "wb") as out:
                subprocess.run(sed_cmd, check=True, stdout=out)
            same = open(target, "rb").read() == open(sed_target, "rb").read()
            print(f"{label:8}: orvrun {orv:7.3f} s  sed -E {sed:7.3f} s  ratio {orv / sed:5.2f}  "
                  f"output {'identical' if same else 'DIFFERS'}  peak RSS {rss / 1024:.0f} MiB "
                  f"({rss * 1024 / size:.1f}x the file)")

        ini = os.path.join(work, "big.ini")
        with open(ini, "w") as f:
            for s in range(100):
                f.write(f"[Section{s}]\r\n")
                for k in range(100):
                    f.write(f"Key{k}=value {s} {k}\r\n")
        project = os.path.join(work, "ini.orvproj")
        with open(project, "w") as f:
            f.write(READINI.format(ini=ini))
        empty = os.path.join(work, "empty.orvproj")
        with open(empty, "w") as f:
            f.write(EMPTY)
        with_read, _ = best(max(args.runs, 5), [args.orvrun, project])
        without, _ = best(max(args.runs, 5), [args.orvrun, empty])
        print(f"read ini: 10,000 entries, orvrun {with_read * 1000:6.1f} ms, empty project {without * 1000:6.1f} ms, "
              f"the action {max(0.0, with_read - without) * 1000:6.1f} ms (aim < 50 ms)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
