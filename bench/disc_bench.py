#!/usr/bin/env python3
"""Disc actions through orvrun against the tools they stand beside.

Builds a 1 GiB tree of small and large files, then times:
- Create ISO Image of the tree against `xorriso -as mkisofs -J` (aim: within 1.3x);
- Burn ISO Image of that ISO to a stdio: recorder against `cp` of the ISO (aim: within 1.2x);
- Burn CD/DVD of a 300 MiB tree of 281 files to a stdio: recorder against
  `xorriso -outdev stdio:FILE -stdio_sync off -joliet on -map TREE / -commit`, the peer built on the
  same libraries (aim: within 1.2x).
Prints the times and the ratios (orvrun / tool); exits 1 when a ratio misses its aim.
Usage: bench/disc_bench.py [--orvrun build/bin/orvrun] [--runs 3] [--mib 1024] [--burn-mib 300]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

CREATE = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.iso.create">
    <property name="FileListStr"><item>"FOLDER","","{src}","*.*","YES","\\","NO"</item></property>
    <property name="ISOFile">{out}</property>
    <property name="VolumeLabel">BENCH</property>
  </action>
</actions></project>
"""

BURN = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.burner.burniso">
    <property name="CDBurner">Bench</property>
    <property name="ISOFile">{iso}</property>
  </action>
</actions></project>
"""


BURN_CD = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.burner.burn">
    <property name="CDBurner">Bench</property>
    <property name="FileListStr"><item>"FOLDER","","{src}","*.*","YES","\\","NO"</item></property>
    <property name="VolumeLabel">BENCH</property>
  </action>
</actions></project>
"""


def tool(name, package):
    for candidate in (f"/usr/bin/{name}", shutil.which(name)):
        if candidate and os.path.exists(candidate):
            return candidate
    raise SystemExit(f"{name} not found: install {package} (scripts/setup.sh)")


def make_tree(root, mib):
    # Three quarters of the bytes in large files, the rest in 4 KiB to 64 KiB files in nested folders.
    large = mib * 3 // 4
    chunk = os.urandom(1 << 20)
    for i in range(max(1, large // 64)):
        with open(os.path.join(root, f"large{i}.bin"), "wb") as f:
            for _ in range(min(64, large - i * 64)):
                f.write(chunk)
    left = (mib - large) << 20
    n = 0
    while left > 0:
        folder = os.path.join(root, f"d{n // 200}", f"e{n // 20 % 10}")
        os.makedirs(folder, exist_ok=True)
        size = min(left, 4096 << (n % 5))
        with open(os.path.join(folder, f"f{n}.dat"), "wb") as f:
            f.write(chunk[(n * 4096) % (1 << 19):][:size])
        left -= size
        n += 1


def make_burn_tree(root, mib):
    # 281 files: 280 of an equal share and one holding the rest.
    chunk = os.urandom(1 << 20)
    total = mib << 20
    each = total // 300
    for i in range(280):
        folder = os.path.join(root, f"g{i // 40}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"p{i}.bin"), "wb") as f:
            f.write((chunk * (each // len(chunk) + 1))[:each])
    with open(os.path.join(root, "rest.bin"), "wb") as f:
        left = total - 280 * each
        while left > 0:
            f.write(chunk[:left])
            left -= min(left, len(chunk))


def timed(cmd, out, env=None):
    if out and os.path.exists(out):
        os.remove(out)
    subprocess.run(["sync"], check=False)
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    return time.perf_counter() - start


def best_of(runs, ours, theirs):
    # The two take turns, so both meet the same load of a shared machine; each keeps its best.
    best = [None, None]
    for _ in range(runs):
        for i, (cmd, out, env) in enumerate((ours, theirs)):
            elapsed = timed(cmd, out, env)
            best[i] = elapsed if best[i] is None else min(best[i], elapsed)
    return best


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--mib", type=int, default=1024)
    parser.add_argument("--burn-mib", type=int, default=300)
    args = parser.parse_args()
    xorriso = tool("xorriso", "xorriso")
    cp = tool("cp", "coreutils")
    ok = True
    with tempfile.TemporaryDirectory() as work:
        src = os.path.join(work, "tree")
        os.makedirs(src)
        make_tree(src, args.mib)
        ours, theirs = os.path.join(work, "ours.iso"), os.path.join(work, "theirs.iso")
        create = os.path.join(work, "create.orvproj")
        with open(create, "w") as f:
            f.write(CREATE.format(src=src, out=ours))
        orv, peer = best_of(args.runs, ([args.orvrun, create], ours, None),
                            ([xorriso, "-as", "mkisofs", "-quiet", "-J", "-V", "BENCH", "-o", theirs, src], theirs, None))
        ratio = orv / peer
        ok &= ratio <= 1.3
        print(f"create ISO: orvrun {orv:7.3f} s  xorriso {peer:7.3f} s  ratio {ratio:5.2f} (aim <= 1.3)")

        disc, copy = os.path.join(work, "disc.bin"), os.path.join(work, "copy.iso")
        options = os.path.join(work, "options.ini")
        with open(options, "w") as f:
            f.write("[CDBurning]\nBurnerAlias0=Bench\nBurner0=E:\\ WARP DRIVE\n")
        burn = os.path.join(work, "burn.orvproj")
        with open(burn, "w") as f:
            f.write(BURN.format(iso=ours))
        env = dict(os.environ, ORV_RECORDER_E="stdio:" + disc, XDG_CONFIG_HOME=os.path.join(work, "config"))
        orv, peer = best_of(args.runs, ([args.orvrun, burn, "--options", options], disc, env), ([cp, ours, copy], copy, None))
        ratio = orv / peer
        ok &= ratio <= 1.2
        print(f"burn ISO  : orvrun {orv:7.3f} s  cp      {peer:7.3f} s  ratio {ratio:5.2f} (aim <= 1.2)")

        tree = os.path.join(work, "burntree")
        os.makedirs(tree)
        make_burn_tree(tree, args.burn_mib)
        burn_cd = os.path.join(work, "burncd.orvproj")
        with open(burn_cd, "w") as f:
            f.write(BURN_CD.format(src=tree))
        theirs_disc = os.path.join(work, "xorriso-disc.bin")
        orv, peer = best_of(args.runs, ([args.orvrun, burn_cd, "--options", options], disc, env),
                            ([xorriso, "-report_about", "FAILURE", "-outdev", "stdio:" + theirs_disc,
                              "-stdio_sync", "off", "-joliet", "on", "-map", tree, "/", "-commit"], theirs_disc, None))
        ratio = orv / peer
        ok &= ratio <= 1.2
        print(f"burn CD   : orvrun {orv:7.3f} s  xorriso {peer:7.3f} s  ratio {ratio:5.2f} (aim <= 1.2)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
