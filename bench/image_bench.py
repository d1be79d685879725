#!/usr/bin/env python3
"""Image actions through orvrun against the libraries' own command-line tools.

Resizes a 24-megapixel JPEG to 1920 wide (Image Manipulation against ImageMagick's convert, same
filter) and turns it 90 degrees losslessly (JPEG Lossless Transform against jpegtran -rotate 90),
side by side in one run; prints the times and the ratios (orvrun / tool).
Aim: within 1.2x for both.
Usage: bench/image_bench.py [--orvrun build/bin/orvrun] [--runs 5]
"""
import argparse
import os
import shutil
import subprocess
import tempfile
import time

RESIZE = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.image.manipulate">
    <property name="InputFilename">{src}</property>
    <property name="OutputLocation">ToNewFilename</property>
    <property name="OutputFilename">{out}</property>
    <property name="ResizeImage">PixelResize</property>
    <property name="ResizePixelWidth">1920</property>
    <property name="ResizeAlgorithm">rfBilinear</property>
    <property name="MaintainAspectRatio">True</property>
  </action>
</actions></project>
"""

ROTATE = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.jpeg.lossless.tranform">
    <property name="InputFilename">{src}</property>
    <property name="Transform">jptRotate90</property>
    <property name="OutputLocation">ToNewFilename</property>
    <property name="OutputFilename">{out}</property>
  </action>
</actions></project>
"""


def tool(name):
    # The distribution's own binary, not a wrapper earlier on the path.
    for candidate in (f"/usr/bin/{name}", shutil.which(name)):
        if candidate and os.path.exists(candidate):
            return candidate
    raise SystemExit(f"{name} not found: install imagemagick and libjpeg-turbo-progs")


def best_of(runs, cmd, out):
    best = None
    for _ in range(runs):
        if os.path.exists(out):
            os.remove(out)
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    convert = tool("convert")
    jpegtran = tool("jpegtran")
    with tempfile.TemporaryDirectory() as work:
        src = os.path.join(work, "photo.jpg")
        # 6000 x 4000 with detail everywhere, as a photograph has.
        subprocess.run([convert, "-size", "6000x4000", "plasma:fractal", "-quality", "90", src], check=True)
        cases = []
        for label, template, peer in (
                ("resize", RESIZE, lambda out: [convert, src, "-filter", "Triangle", "-resize", "1920x", out]),
                ("rotate90", ROTATE, lambda out: [jpegtran, "-rotate", "90", "-copy", "all", "-trim",
                                                  "-outfile", out, src])):
            project = os.path.join(work, f"{label}.orvproj")
            ours = os.path.join(work, f"{label}-orv.jpg")
            theirs = os.path.join(work, f"{label}-tool.jpg")
            with open(project, "w") as f:
                f.write(template.format(src=src, out=ours))
            orv = best_of(args.runs, [args.orvrun, project], ours)
            peer_time = best_of(args.runs, peer(theirs), theirs)
            cases.append((label, orv, peer_time))
        for label, orv, peer_time in cases:
            print(f"{label:9}: orvrun {orv:7.3f} s  tool {peer_time:7.3f} s  ratio {orv / peer_time:5.2f} (aim <= 1.2)")


if __name__ == "__main__":
    main()
