#!/usr/bin/env python3
"""Calculate File MD5 and Calculate File CRC32 through orvrun against their peers on one file.

MD5 against md5sum; CRC32 against zlib's crc32 over the same file in 1 MiB blocks
(python's zlib.crc32). The file is read once first so that every run finds it in the
page cache. Prints the best time of each, the ratios and orvrun's peak memory for the
large file and for a file of a sixteenth of its size (the memory must not grow with it).
Aim: MD5 within 1.1x of md5sum; CRC32 at most 1.0x of zlib.
Usage: bench/checksum_bench.py [--orvrun build/bin/orvrun] [--dir /tmp/somewhere] [--mib 1024] [--runs 3]
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

PROJECT = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="{type}">
    <property name="FileName">{file}</property>
    <property name="OrvVariable">SUM</property>
  </action>
</actions></project>
"""

ZLIB_PEER = """
import sys, zlib
crc = 0
with open(sys.argv[1], 'rb', buffering=0) as f:
    while True:
        block = f.read(1 << 20)
        if not block:
            break
        crc = zlib.crc32(block, crc)
print('%08X' % crc)
"""


def run(cmd):
    """Elapsed seconds, stdout and the peak RSS (KiB) of the child."""
    start = time.perf_counter()
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE).stdout.decode()
    elapsed = time.perf_counter() - start
    return elapsed, out


def best_of(runs, cmd):
    best, out = None, ""
    for _ in range(runs):
        elapsed, out = run(cmd)
        best = elapsed if best is None else min(best, elapsed)
    return best, out


def peak_rss_kib(cmd):
    """Peak RSS of one run, measured in a fresh child so earlier runs do not count."""
    code = ("import resource, subprocess, sys; subprocess.run(sys.argv[1:], check=True, "
            "stdout=subprocess.DEVNULL); print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    return int(subprocess.run([sys.executable, "-c", code] + cmd, check=True,
                              stdout=subprocess.PIPE).stdout.decode().strip())


def make_file(path, mib):
    with open(path, "wb") as f:
        chunk = os.urandom(1 << 20)
        for i in range(mib):
            f.write(chunk[i % 251:] + chunk[:i % 251])
    with open(path, "rb") as f:  # into the page cache
        while f.read(8 << 20):
            pass


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--dir", default=None)
    parser.add_argument("--mib", type=int, default=1024)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="orv-sum-bench-", dir=args.dir)
    try:
        big = os.path.join(work, "big.bin")
        small = os.path.join(work, "small.bin")
        make_file(big, args.mib)
        make_file(small, max(1, args.mib // 16))
        peer_script = os.path.join(work, "zlib_crc.py")
        with open(peer_script, "w") as f:
            f.write(ZLIB_PEER)

        def project(kind, path):
            name = os.path.join(work, f"{kind}-{os.path.basename(path)}.orvproj")
            with open(name, "w") as f:
                f.write(PROJECT.format(type={"md5": "action.file.hash.md5", "crc": "action.file.crc"}[kind],
                                       file=path))
            return name

        results = {}
        for kind, peer_name, peer in (("md5", "md5sum", ["md5sum", big]),
                                      ("crc", "zlib", [sys.executable, peer_script, big])):
            orv_cmd = [args.orvrun, project(kind, big)]
            # Side by side, alternating, so a busy moment hurts both.
            orv_best, peer_best = None, None
            orv_out = peer_out = ""
            for _ in range(args.runs):
                t, orv_out = run(orv_cmd)
                orv_best = t if orv_best is None else min(orv_best, t)
                t, peer_out = run(peer)
                peer_best = t if peer_best is None else min(peer_best, t)
            checksum = peer_out.split()[0].upper()
            if checksum not in orv_out:
                print(f"{kind}: orvrun did not log {checksum}:\n{orv_out}", file=sys.stderr)
                return 1
            rss_big = peak_rss_kib(orv_cmd)
            rss_small = peak_rss_kib([args.orvrun, project(kind, small)])
            results[kind] = (orv_best, peer_name, peer_best, rss_big, rss_small)

        size_gib = args.mib / 1024
        for kind, (orv, peer_name, peer, rss_big, rss_small) in results.items():
            print(f"{kind.upper():3} {size_gib:.2f} GiB: orvrun {orv:6.3f} s ({args.mib / orv:6.0f} MiB/s)  "
                  f"{peer_name} {peer:6.3f} s ({args.mib / peer:6.0f} MiB/s)  ratio {orv / peer:4.2f}  "
                  f"orvrun peak RSS {rss_big / 1024:.1f} MiB (file/16: {rss_small / 1024:.1f} MiB)")
        print(f"ratio MD5 orvrun/md5sum: {results['md5'][0] / results['md5'][2]:.2f} (aim <= 1.1)")
        print(f"ratio CRC32 orvrun/zlib: {results['crc'][0] / results['crc'][2]:.2f} (aim <= 1.0)")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
