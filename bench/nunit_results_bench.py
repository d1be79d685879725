#!/usr/bin/env python3
"""An NUnit 2.6 result file of 100,000 test cases through orvrun against xmllint.

Writes a "test-results" file of --count test cases (one in ten failed with a
message and stack trace, one in twenty not executed), a console runner that
copies it where "-xml=" points, and a project running the NUnit action on it.
Times, best of --runs, orvrun on that project against
  xmllint --xpath 'count(//test-case)' FILE
and prints both, the ratio orvrun / xmllint (aim at most 1.0) and the runner's
start-up on an empty project, for reading the ratio.
Usage: bench/nunit_results_bench.py [--orvrun build/bin/orvrun] [--count 100000] [--runs 3]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ini_registry_bench import best_of  # noqa: E402


def result_file(count):
    parts = ['<?xml version="1.0" encoding="utf-8" standalone="no"?>\n',
             f'<test-results name="t.dll" total="{count}" date="2026-12-28" time="04:00:00">\n'
             '<test-suite type="Assembly" name="t.dll" executed="True" success="False" time="1"><results>\n']
    for i in range(count):
        if i % 20 == 19:
            parts.append(f'<test-case name="NS.Fixture.Test{i}" executed="False" result="Ignored">'
                         '<reason><message><![CDATA[later]]></message></reason></test-case>\n')
        elif i % 10 == 9:
            parts.append(f'<test-case name="NS.Fixture.Test{i}" executed="True" result="Failure" success="False" '
                         f'time="0.012" asserts="1"><failure><message><![CDATA[Expected: {i}\n  But was: 0]]>'
                         '</message><stack-trace><![CDATA[at NS.Fixture.Test() in f.cs:line 9]]></stack-trace>'
                         '</failure></test-case>\n')
        else:
            parts.append(f'<test-case name="NS.Fixture.Test{i}" executed="True" result="Success" success="True" '
                         'time="0.001" asserts="1" />\n')
    parts.append('</results></test-suite></test-results>\n')
    return ''.join(parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--orvrun', default='build/bin/orvrun')
    parser.add_argument('--count', type=int, default=100000)
    parser.add_argument('--runs', type=int, default=3)
    args = parser.parse_args()
    if not shutil.which('xmllint'):
        sys.exit('xmllint is needed (libxml2-utils; bash scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as tmp:
        canned = os.path.join(tmp, 'canned.xml')
        with open(canned, 'w') as f:
            f.write(result_file(args.count))
        console = os.path.join(tmp, 'nunit-console')
        with open(console, 'w') as f:
            f.write('#!/bin/sh\nfor a in "$@"; do case "$a" in -xml=*) cp "%s" "${a#-xml=}";; esac; done\n' % canned)
        os.chmod(console, 0o755)
        with open(os.path.join(tmp, 'options.ini'), 'w') as f:
            f.write(f'[NUnit]\nNUnitLocation={console}\n')
        result = os.path.join(tmp, 'r.xml')
        project = os.path.join(tmp, 'p.orvproj')
        with open(project, 'w') as f:
            f.write('<project><actions><action type="action.nunit.execute">'
                    '<property name="ProjectFile">t.nunit</property>'
                    f'<property name="XMLOutputFile">{result}</property></action></actions></project>\n')
        empty = os.path.join(tmp, 'empty.orvproj')
        with open(empty, 'w') as f:
            f.write('<project><actions/></project>\n')
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(tmp, 'config'))
        env.pop('ORV_QUENWICK_AGENT', None)
        options = ['--options', os.path.join(tmp, 'options.ini')]
        ours = best_of(args.runs, [args.orvrun, project] + options, env, 'Unit_Tests.Tests_Successful')
        theirs = best_of(args.runs, ['xmllint', '--xpath', 'count(//test-case)', canned], env, str(args.count))
        startup = best_of(args.runs, [args.orvrun, empty] + options, env)
        print(f'test cases:        {args.count}')
        print(f'orvrun NUnit:      {ours:.3f} s')
        print(f'xmllint count:     {theirs:.3f} s')
        print(f'orvrun start-up:   {startup:.3f} s')
        print(f'ratio:             {ours / theirs:.2f}')


if __name__ == '__main__':
    main()
