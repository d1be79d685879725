#!/usr/bin/env python3
"""Large INI, options and registry files through orvrun against a plain INI read.

Builds an INI file of 100,000 sections, an options file of 100,000 sections and a
registry export file whose key holds 100,000 values and 100,000 sibling subkeys,
then times, best of --runs:
  - Read Ini File of the last section's key (orvrun) against python's configparser
    reading the same file and looking the key up;
  - orvrun on an empty project with the options file (every options object loads
    from it) against configparser on the same file;
  - Read Registry Value of the last value and of a value in the last subkey
    against configparser on the same file (its header line dropped);
  - one Read Registry Value of the last value of the key, and one of a value in
    its last subkey, each against an awk scan for that value (target: within 3x),
    with every package installed and with the common actions alone (so that what
    the store costs shows apart from what other packages read at start-up).
Prints each time and the ratio orvrun / awk, side by side; the runner's start-up
on an empty project without any of these files is printed too, for reading the ratios.
Usage: bench/ini_registry_bench.py [--orvrun build/bin/orvrun] [--count 100000] [--runs 3]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

PROJECT = """<?xml version="1.0" encoding="UTF-8"?>
<project><variables>{variables}</variables><actions>{actions}</actions></project>
"""

# A plain INI read: track the section, split name=value at the first "=", compare
# names without case, keep the first match.
PLAIN_READ = r"""
BEGIN { want_s = tolower(s); want_k = tolower(k) }
{ sub(/\r$/, "") }
/^[ \t]*\[/ { line = $0; sub(/^[ \t]*\[/, "", line); sub(/\][ \t]*$/, "", line); cur = tolower(line); next }
cur == want_s && !found {
  eq = index($0, "="); if (eq == 0) next
  name = substr($0, 1, eq - 1); gsub(/^[ \t]+|[ \t]+$/, "", name)
  if (tolower(name) == want_k) { print substr($0, eq + 1); found = 1 }
}
"""


def prop(name, value):
    value = value.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return f'<property name="{name}">{value}</property>'


def best_of(runs, cmd, env, expect=None):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        elapsed = time.perf_counter() - start
        if done.returncode != 0 or (expect and expect not in done.stdout):
            sys.exit(f"{' '.join(cmd)} failed (exit {done.returncode}):\n{done.stdout[-2000:]}")
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvrun", default=os.path.join(root, "build", "bin", "orvrun"))
    parser.add_argument("--dir", default=None)
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    n = args.count
    last = n - 1

    work = tempfile.mkdtemp(prefix="orv-bench-", dir=args.dir)
    try:
        env = dict(os.environ)
        env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
        env["ORV_MACHINE_REGISTRY"] = os.path.join(work, "machine")
        env["ORV_OPTIONS_FILE"] = os.path.join(work, "none.ini")
        os.makedirs(env["ORV_MACHINE_REGISTRY"])

        ini = os.path.join(work, "big.ini")
        with open(ini, "w", newline="\r\n") as f:
            f.write("; many sections\n")
            for i in range(n):
                f.write(f"[Section{i:06}]\nKey=value {i}\nOther=x\n\n")

        options = os.path.join(work, "options.ini")
        with open(options, "w") as f:
            f.write("; Orvanto options: a [section] per option key, name=value lines.\n\n")
            for i in range(n):
                f.write(f"[Tool{i:06}]\nLocation=/opt/tool{i}\nVerbose=True\n\n")

        reg = os.path.join(env["ORV_MACHINE_REGISTRY"], "HKEY_LOCAL_MACHINE.reg")
        with open(reg, "w", newline="\r\n") as f:
            f.write("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Bench]\n")
            for i in range(n):
                f.write(f'"Value{i:06}"="text {i}"\n')
            f.write("\n")
            for i in range(n):
                f.write(f'[HKEY_LOCAL_MACHINE\\Software\\Bench\\Key{i:06}]\n"D"="sub {i}"\n\n')

        def project(name, variables, actions):
            path = os.path.join(work, name)
            with open(path, "w") as f:
                f.write(PROJECT.format(variables=variables, actions=actions))
            return path

        read_ini = project("ini.orvproj", '<variable name="V"></variable>',
                           '<action type="action.ini.read">' + prop("IniFile", ini) +
                           prop("Section", f"section{last:06}") + prop("ValueName", "key") +
                           prop("VariableName", "V") + "</action>")
        empty = project("empty.orvproj", "", "")

        def reg_read(key, name, var):
            return ('<action type="action.registry.read">' + prop("RegRoot", "2147483650") + prop("RegKey", key) +
                    prop("RegValueName", name) + prop("Read64BitKey", "True") + prop("OrvVariable", var) +
                    "</action>")
        read_reg = project("reg.orvproj", '<variable name="A"></variable><variable name="B"></variable>',
                           reg_read("Software\\Bench", f"value{last:06}", "A") +
                           reg_read(f"Software\\Bench\\key{last:06}", "d", "B"))

        def plain(path, section, key):
            return ["awk", "-v", f"s={section}", "-v", f"k={key}", PLAIN_READ, path]
        rows = []
        startup = best_of(args.runs, [args.orvrun, empty], env)
        startup_bare = best_of(args.runs, [args.orvrun, empty],
                               dict(env, ORV_MACHINE_REGISTRY=os.path.join(work, "config")))
        orv = best_of(args.runs, [args.orvrun, read_ini], env, expect=f"value {last}")
        py = best_of(args.runs, plain(ini, f"Section{last:06}", "Key"), env, expect=f"value {last}")
        rows.append((f"INI, {n:,} sections (Read Ini File)", orv, py))

        # The options file's own figure: no large registry beside it, which some packages read at start-up.
        os.makedirs(os.path.join(work, "no-machine"))
        with_options = dict(env, ORV_OPTIONS_FILE=options, ORV_MACHINE_REGISTRY=os.path.join(work, "no-machine"))
        orv = best_of(args.runs, [args.orvrun, empty], with_options)
        py = best_of(args.runs, plain(options, f"Tool{last:06}", "Location"), env, expect=f"/opt/tool{last}")
        rows.append((f"options file, {n:,} sections (load)", orv, py))

        orv = best_of(args.runs, [args.orvrun, read_reg], env, expect=f"sub {last}")
        py = best_of(args.runs, plain(reg, f"HKEY_LOCAL_MACHINE\\\\Software\\\\Bench\\\\Key{last:06}", '"D"'), env,
                     expect=f"sub {last}")
        rows.append((f"registry, {n:,} values + {n:,} subkeys (2 reads)", orv, py))

        # One read each, with all packages and with the common actions alone: a
        # copy of the runner whose plugins folder holds that package (and the kits it links).
        plugins = os.path.join(os.path.dirname(os.path.abspath(args.orvrun)), "plugins")
        lean = os.path.join(work, "lean")
        os.makedirs(os.path.join(lean, "plugins"))
        lean_orvrun = os.path.join(lean, "orvrun")
        shutil.copy2(args.orvrun, lean_orvrun)
        os.symlink(os.path.join(plugins, "libOrvCommonActions.so"),
                   os.path.join(lean, "plugins", "libOrvCommonActions.so"))
        if os.path.isdir(os.path.join(plugins, "kits")):
            os.symlink(os.path.join(plugins, "kits"), os.path.join(lean, "plugins", "kits"))
        reads = [
            ("last value of the key", project("reg1.orvproj", '<variable name="A"></variable>',
                                              reg_read("Software\\Bench", f"value{last:06}", "A")),
             f"text {last}", "HKEY_LOCAL_MACHINE\\\\Software\\\\Bench", f'"Value{last:06}"'),
            ("value in the last subkey", project("reg2.orvproj", '<variable name="B"></variable>',
                                                 reg_read(f"Software\\Bench\\key{last:06}", "d", "B")),
             f"sub {last}", f"HKEY_LOCAL_MACHINE\\\\Software\\\\Bench\\\\Key{last:06}", '"D"'),
        ]
        for label, path, expect, section, key in reads:
            py = best_of(args.runs, plain(reg, section, key), env, expect=expect)
            orv = best_of(args.runs, [args.orvrun, path], env, expect=expect)
            rows.append((f"registry: 1 read, {label} (all packages)", orv, py))
            orv = best_of(args.runs, [lean_orvrun, path], env, expect=expect)
            rows.append((f"registry: 1 read, {label} (common actions)", orv, py))

        for label, orv, py in rows:
            print(f"{label:56}: orvrun {orv:7.3f} s  awk {py:7.3f} s  ratio {orv / py:5.2f}")
        print(f"orvrun start-up on an empty project: {startup:.3f} s with the registry above, "
              f"{startup_bare:.3f} s with an empty one")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
