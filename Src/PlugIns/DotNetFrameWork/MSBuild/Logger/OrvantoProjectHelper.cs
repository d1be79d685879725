// Reads an MSBuild project for the designer's pages with xbuild's engine, which
// lists targets imported or not: "OrvantoProjectHelper.exe MSBUILD-FOLDER PROJECT"
// prints "T<tab>imported<tab>name" per target and "P<tab>imported<tab>name" per
// property (imported is 1 for names that come only from imported files).
using System;
using System.Collections.Generic;
using System.IO;
using Microsoft.Build.BuildEngine;

public static class OrvantoProjectHelper
{
    public static int Main(string[] args)
    {
        if (args.Length != 2)
        {
            Console.Error.WriteLine("usage: OrvantoProjectHelper.exe MSBUILD-FOLDER PROJECT");
            return 2;
        }
        try
        {
            // A folder without MSBuild's own targets (a wrapper folder) leaves the engine its default.
            var folder = args[0];
            var engine = folder.Length > 0 && File.Exists(Path.Combine(folder, "Microsoft.Common.targets"))
                ? new Engine(folder) : new Engine();
            var project = new Project(engine);
            project.Load(args[1]);
            foreach (Target target in project.Targets)
                Console.WriteLine("T\t" + (target.IsImported ? "1" : "0") + "\t" + target.Name);
            var own = new HashSet<string>(StringComparer.OrdinalIgnoreCase);
            foreach (BuildPropertyGroup group in project.PropertyGroups)
            {
                if (group.IsImported) continue;
                foreach (BuildProperty property in group)
                    if (own.Add(property.Name)) Console.WriteLine("P\t0\t" + property.Name);
            }
            foreach (BuildProperty property in project.EvaluatedProperties)
                if (!own.Contains(property.Name)) Console.WriteLine("P\t1\t" + property.Name);
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.Message);
            return 1;
        }
    }
}
