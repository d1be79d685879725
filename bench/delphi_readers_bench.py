#!/usr/bin/env python3
"""The Delphi project readers on large files, each beside a peer reading the same file, alternating:

- the settings of the last configuration of a .dproj whose configurations chain N deep (each
  inheriting its parent's search path and defines), read for Win32 by the probe's LoadSettings,
  beside `xmllint --noout` of the file;
- a .bpg group of N projects, each with its rule, read by the probe's GetGroupItems, beside an
  awk scan of the file that splits every line.

The probe is started once; each read is one request answered by the running process, so its
package load is not counted (xmllint's and awk's start is); the group's answer is its count and
last entry, so the JSON of 100,000 paths is not counted either. Prints the medians, the ratio to the
peer and how the time grows from the smallest size to the largest (linear: the size ratio).
Aim: under a second for every size, growing no faster than the file.
Usage: bench/delphi_readers_bench.py [--probe build/tests/orvdelphiprobe] [--runs 7]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

MSBUILD = "http://schemas.microsoft.com/developer/msbuild/2003"


def write_dproj(path, depth):
    configs = ['    <BuildConfiguration Include="Base"><Key>Base</Key></BuildConfiguration>\n']
    groups = ["    <PropertyGroup Condition=\"'$(Base)'!=''\">\n"
              "        <DCC_UnitSearchPath>c:\\lib</DCC_UnitSearchPath>\n"
              "        <DCC_Optimize>false</DCC_Optimize>\n    </PropertyGroup>\n"]
    for k in range(1, depth + 1):
        parent = "Base" if k == 1 else f"Cfg_{k - 1}"
        configs.append(f'    <BuildConfiguration Include="C{k}"><Key>Cfg_{k}</Key>'
                       f"<CfgParent>{parent}</CfgParent></BuildConfiguration>\n")
        groups.append(f"    <PropertyGroup Condition=\"'$(Cfg_{k})'!=''\">\n"
                      f"        <DCC_UnitSearchPath>l{k};$(DCC_UnitSearchPath)</DCC_UnitSearchPath>\n"
                      f"        <DCC_Define>D{k};$(DCC_Define)</DCC_Define>\n    </PropertyGroup>\n")
    with open(path, "w", newline="\r\n") as f:
        f.write(f'<?xml version="1.0" encoding="utf-8"?>\n<Project xmlns="{MSBUILD}">\n    <ItemGroup>\n')
        f.write("".join(configs))
        f.write("    </ItemGroup>\n")
        f.write("".join(groups))
        f.write("</Project>\n")


def write_bpg(path, projects):
    names = [f"Project{k}.exe" for k in range(projects)]
    lines = ["#---\nVERSION = BWS.01\n#---\n!ifndef ROOT\nROOT = $(MAKEDIR)\\..\n!endif\n", "PROJECTS = \\\n"]
    for k in range(0, projects, 8):
        lines.append("  " + " ".join(names[k:k + 8]) + (" \\\n" if k + 8 < projects else "\n"))
    lines.append("#---\ndefault: $(PROJECTS)\n#---\n\n")
    for k, name in enumerate(names):
        lines.append(f"{name}: src\\p{k}\\Project{k}.dpr\n  $(DCC)\n\n")
    with open(path, "w", newline="\r\n") as f:
        f.write("".join(lines))


class Probe:
    def __init__(self, program, env):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=env, text=True, bufsize=1)

    def ask(self, request):
        start = time.perf_counter()
        self.process.stdin.write(json.dumps(request) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        return time.perf_counter() - start, answer

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def peer_time(cmd):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def measure(probe, request, check, peer, runs):
    elapsed, answer = probe.ask(request)  # warm: the page cache, the probe's first-use costs
    check(answer)
    peer_time(peer)
    ours, theirs = [], []
    for _ in range(runs):
        ours.append(probe.ask(request)[0])
        theirs.append(peer_time(peer))
    return statistics.median(ours), statistics.median(theirs)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", default=os.path.join(root, "build", "tests", "orvdelphiprobe"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--depths", default="1000,2000,4000")
    parser.add_argument("--projects", default="30000,100000")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="orv-readers-") as work:
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
        env["ORV_MACHINE_REGISTRY"] = os.path.join(work, "registry")
        os.makedirs(env["ORV_MACHINE_REGISTRY"])
        probe = Probe(args.probe, env)
        failed = False
        try:
            rows = []
            for depth in [int(d) for d in args.depths.split(",")]:
                path = os.path.join(work, f"chain{depth}.dproj")
                write_dproj(path, depth)
                request = {"call": "LoadSettings", "Version": "Delphi11", "ProjectFile": path,
                           "Settings": ["usCompiler", "usLinker", "usDirectories", "usPackages"],
                           "ConfigName": f"C{depth}", "Platform": "Win32", "ErrorMsg": ""}

                def check(answer, depth=depth):
                    options = answer.get("Options", {})
                    if not answer.get("Result") or not options.get("SearchPath", "").endswith(f";l{depth}") \
                            or options.get("Optimisation") is not False:
                        raise SystemExit(f"LoadSettings gave a wrong answer for depth {depth}: {answer}")

                ours, theirs = measure(probe, request, check, ["xmllint", "--noout", "--nonet", path], args.runs)
                rows.append((f".dproj chain {depth} deep ({os.path.getsize(path) // 1024} KB)", depth, ours, theirs,
                             "xmllint --noout"))
            for projects in [int(p) for p in args.projects.split(",")]:
                path = os.path.join(work, f"group{projects}.bpg")
                write_bpg(path, projects)
                request = {"call": "GetGroupItems", "FileName": path, "Summary": True}

                def check(answer, projects=projects):
                    if answer.get("Count") != projects or \
                            not answer.get("Last", "").endswith(f"/src/p{projects - 1}/Project{projects - 1}.dpr"):
                        raise SystemExit(f"GetGroupItems gave a wrong answer for {projects} projects: "
                                         f"{str(answer)[:300]}")

                ours, theirs = measure(probe, request, check, ["awk", "{n += NF} END {print n}", path], args.runs)
                rows.append((f".bpg of {projects} projects ({os.path.getsize(path) // 1024} KB)", projects, ours,
                             theirs, "awk scan"))
        finally:
            probe.close()

    def ms(v):
        return f"{v * 1000:8.1f} ms"

    for name, _, ours, theirs, peer in rows:
        print(f"{name:42} read {ms(ours)}   {peer} {ms(theirs)}   ratio {ours / theirs:6.2f}x")
        failed |= ours >= 1.0
    for kind in (".dproj", ".bpg"):
        same = [r for r in rows if r[0].startswith(kind)]
        if len(same) > 1:
            small, large = same[0], same[-1]
            growth = large[2] / small[2]
            size = large[1] / small[1]
            print(f"{kind}: {size:.1f}x the size takes {growth:.2f}x the time "
                  f"({'linear' if growth < size * 1.5 else 'FASTER THAN LINEAR'})")
            failed |= growth >= size * 1.5
    print("every read under a second" if not failed else "OVER the aim")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
