#!/usr/bin/env python3
"""The compiler actions through orvrun against mcs run directly on the
response file each action wrote.

1. 500 C# sources through the C# compiler action (stored settings).
2. A generated Visual Studio 2003 project of 500 files and 100 references
   (small assemblies built once beforehand, private copies in the output
   folder) through the C# project action.
Each is timed best of --runs, beside `mcs @orvresp.rsp` in the same folder.
Aim: each action within 1.05x of mcs alone.
Usage: bench/compilers_bench.py [--orvrun build/bin/orvrun] [--runs 5]
"""
import argparse
import os
import shutil
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def project_file(action_type, props):
    body = "".join('<property name="%s">%s</property>' % (k, v) for k, v in props.items())
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<project><actions><action type="%s">%s</action></actions></project>\n'
            % (action_type, body))


def sources(folder, count):
    os.makedirs(folder, exist_ok=True)
    names = []
    for i in range(count):
        name = "C%03d.cs" % i
        with open(os.path.join(folder, name), "w") as f:
            main = " public static void Main() { System.Console.WriteLine(1); }" if i == 0 else ""
            f.write("namespace Bench { public class C%d { public int V() { return %d; }%s } }\n" % (i, i, main))
        names.append(name)
    return names


def timed(cmd, cwd, env):
    start = time.perf_counter()
    r = subprocess.run(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if r.returncode != 0:
        raise SystemExit("failed: %s\n%s" % (" ".join(cmd), r.stdout.decode(errors="replace")[-2000:]))
    return time.perf_counter() - start


def pair(action, folder, env, runs):
    """Best of runs for the action and for mcs on its response file, taken in turns so load on the machine
    falls on both alike."""
    timed(action, folder, env)  # writes the response file
    rsp = ["mcs", "@" + os.path.join(folder, "orvresp.rsp")]
    a, m = [], []
    for _ in range(runs):
        a.append(timed(action, folder, env))
        m.append(timed(rsp, folder, env))
    return min(a), min(m)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(ROOT, "build/bin/orvrun"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="orv-compilers-bench-")
    try:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), ORV_DOTNET_ROOT=os.path.join(work, "dotnet"))
        env.pop("ORV_DOTNET_DEFAULT", None)
        subprocess.run(["bash", os.path.join(ROOT, "scripts/dotnet-mono-tree.sh"), env["ORV_DOTNET_ROOT"]], check=True,
                       stdout=subprocess.DEVNULL)

        # 1: the direct action.
        direct = os.path.join(work, "direct")
        names = sources(direct, 500)
        proj = os.path.join(work, "direct.orvproj")
        with open(proj, "w") as f:
            f.write(project_file("action.donet.csharp", {"ProjectDir": direct, "Files": ";".join(names),
                                                        "Target": "Exe", "OutputFile": "bench.exe"}))
        action_direct, mcs_direct = pair([args.orvrun, proj], direct, env, args.runs)

        # 2: the project action; 100 reference assemblies built once, not timed.
        vs = os.path.join(work, "vs")
        names = sources(vs, 500)
        out = os.path.join(vs, "bin", "Release")
        os.makedirs(out, exist_ok=True)
        refs = os.path.join(work, "refs")
        os.makedirs(refs, exist_ok=True)
        for i in range(100):
            src = os.path.join(refs, "R%03d.cs" % i)
            with open(src, "w") as f:
                f.write("namespace Ref%d { public class R {} }\n" % i)
        for i in range(100):
            subprocess.run(["mcs", "-nologo", "-target:library", "-out:" + os.path.join(out, "Ref%03d.dll" % i),
                            os.path.join(refs, "R%03d.cs" % i)], check=True)
        references = "".join('<Reference Name="Ref%03d" AssemblyName="Ref%03d" Private="True"/>' % (i, i) for i in range(100))
        files = "".join('<File RelPath="%s" BuildAction="Compile"/>' % n for n in names)
        with open(os.path.join(vs, "Bench.csproj"), "w") as f:
            f.write('<VisualStudioProject><CSHARP SchemaVersion="2.0"><Build>'
                    '<Settings AssemblyName="Bench" OutputType="Exe" RootNamespace="Bench">'
                    '<Config Name="Release" OutputPath="bin\\Release\\" Optimize="true"/></Settings>'
                    '<References>%s</References></Build><Files><Include>%s</Include></Files></CSHARP>'
                    '</VisualStudioProject>' % (references, files))
        proj = os.path.join(work, "vs.orvproj")
        with open(proj, "w") as f:
            f.write(project_file("action.dotnet.csproj", {"ProjectFile": os.path.join(vs, "Bench.csproj"),
                                                         "ConfigName": "Release"}))
        action_vs, mcs_vs = pair([args.orvrun, proj], vs, env, args.runs)

        print("%-44s %9s %9s %7s" % ("case", "action s", "mcs s", "ratio"))
        for name, a, m in (("500 sources, C# compiler action", action_direct, mcs_direct),
                           ("VS 2003 project, 500 files, 100 references", action_vs, mcs_vs)):
            print("%-44s %9.3f %9.3f %7.3f" % (name, a, m, a / m))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
