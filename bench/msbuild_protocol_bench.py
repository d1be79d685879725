#!/usr/bin/env python3
"""MSBuild's structured log through orvrun against Execute Program logging the
same lines.

A fake msbuild.exe in a framework tree prints 500,000 logger lines (messages,
warnings, errors, project/target/task groups); Execute Program runs cat on the
same file with live capture. Both go through orvrun, side by side, best of
--runs. Aim: the MSBuild action within 1.2x of Execute Program.
Usage: bench/msbuild_protocol_bench.py [--orvrun build/bin/orvrun] [--lines 500000]
"""
import argparse
import os
import shutil
import subprocess
import tempfile
import time
from xml.sax.saxutils import escape

MSBUILD = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.msbuild.execute">
    <property name="BuildFile">{project}</property>
    <property name="MSBuildVersion">v4</property>
  </action>
</actions></project>
"""

EXECUTE = """<?xml version="1.0" encoding="UTF-8"?>
<project><actions>
  <action type="action.process.execute">
    <property name="ProgramName">/bin/cat</property>
    <property name="Params">{lines}</property>
    <property name="EnableLiveCapture">True</property>
  </action>
</actions></project>
"""


def write_lines(path, count):
    # A target group with a task inside, per 10 lines: every line is logged by both actions.
    pattern = ["|13|Project app{n}.csproj", "|14|Target Build", "|15|Task Csc",
               "|10|Compiling file {n}.cs with a message of some length",
               "|11|File{n}.cs(12,5): warning CS0168: The variable `x' is declared but never used",
               "|12|File{n}.cs(40,1): error CS0103: The name `y' does not exist in the current context",
               "|10|Done compiling {n}", "|16|", "|16|", "|17|"]
    with open(path, "w") as f:
        for i in range(count):
            f.write(pattern[i % len(pattern)].format(n=i // len(pattern)) + "\n")


def timed(cmd, env):
    start = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    return time.perf_counter() - start


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--lines", type=int, default=500000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="msbuild_bench_")
    try:
        lines = os.path.join(work, "lines.txt")
        write_lines(lines, args.lines)
        framework = os.path.join(work, "dotnet", "v4.0", "Framework")
        os.makedirs(framework)
        tool = os.path.join(framework, "msbuild.exe")
        with open(tool, "w") as f:
            f.write(f"#!/bin/sh\nexec /bin/cat '{lines}'\n")
        os.chmod(tool, 0o755)
        loggers = os.path.join(work, "loggers")
        os.makedirs(loggers)
        open(os.path.join(loggers, "Orvanto.MSBuild.Logging.v4.0.dll"), "w").close()
        project = os.path.join(work, "app.csproj")
        open(project, "w").write("<Project/>\n")
        msbuild = os.path.join(work, "msbuild.orvproj")
        open(msbuild, "w").write(MSBUILD.format(project=escape(project)))
        execute = os.path.join(work, "execute.orvproj")
        open(execute, "w").write(EXECUTE.format(lines=escape(lines)))
        env = dict(os.environ, ORV_DOTNET_ROOT=os.path.join(work, "dotnet"), ORV_MSBUILD_LOGGERS=loggers,
                   XDG_CONFIG_HOME=os.path.join(work, "config"))
        env.pop("ORV_DOTNET_DEFAULT", None)
        # One checked run first: the action must have read every line, not stopped early.
        check = subprocess.run([args.orvrun, msbuild], capture_output=True, text=True, env=env)
        warnings = check.stdout.count("warning: File")
        if warnings != args.lines // 10:
            raise SystemExit(f"MSBuild Project logged {warnings} warnings, not {args.lines // 10}:\n"
                             + check.stdout[-2000:])
        ours, peer = [], []
        for _ in range(args.runs):  # interleaved, so both see the same machine
            ours.append(timed([args.orvrun, msbuild], env))
            peer.append(timed([args.orvrun, execute], env))
        a, b = min(ours), min(peer)
        print(f"{args.lines} lines: MSBuild Project {a:6.3f} s  Execute Program {b:6.3f} s  "
              f"ratio {a / b:5.2f} (aim <= 1.20)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
