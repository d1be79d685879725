// The build logger the MSBuild action loads: one tagged line "|NN|text" per
// event on standard output, which the action turns into groups and messages.
//   13 project started (its file name), 14 target started, 15 task started;
//   16 / 17 the innermost of those ended with success / failure;
//   11 warning, 12 error ("file(line,col): warning CODE: text");
//   10 a message the build's verbosity shows, as MSBuild's console logger decides it;
//    1-9 any other message (high, normal, low importance: 1, 2, 3), which the action drops.
// A target or task that reports nothing and succeeds writes no lines at all, so the log holds no
// empty groups; its start line is written when the first line inside it is.
using System;
using System.IO;
using System.Text;
using Microsoft.Build.Framework;

// In the global namespace: xbuild finds a logger class only by its full name, and the
// action names it "OrvantoLogger".
public class OrvantoLogger : ILogger
{
    private TextWriter output;
    private LoggerVerbosity shown;
    // The open groups, innermost last; a target's or task's start is held back until it has something to say.
    private readonly System.Collections.Generic.List<Group> open = new System.Collections.Generic.List<Group>();

    private class Group
    {
        public int Tag;
        public string Text;
        public bool Written;
    }

    public LoggerVerbosity Verbosity { get; set; }
    public string Parameters { get; set; }

    public void Initialize(IEventSource source)
    {
        // Buffered: half a million lines through Console's own writer cost more than the build.
        output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false), 1 << 16);
        // xbuild hands every logger Quiet whatever /v: says, so the switch itself decides.
        shown = VerbosityFromCommandLine(Environment.GetCommandLineArgs(), Verbosity);
        source.ProjectStarted += (s, e) => Start(13, Path.GetFileName(e.ProjectFile ?? ""), true);
        source.ProjectFinished += (s, e) => End(e.Succeeded);
        source.TargetStarted += (s, e) => Start(14, e.TargetName, false);
        source.TargetFinished += (s, e) => End(e.Succeeded);
        source.TaskStarted += (s, e) => Start(15, e.TaskName, false);
        source.TaskFinished += (s, e) => End(e.Succeeded);
        source.WarningRaised += (s, e) => Write(11, Format(e.File, e.LineNumber, e.ColumnNumber, "warning", e.Code, e.Message));
        source.ErrorRaised += (s, e) => Write(12, Format(e.File, e.LineNumber, e.ColumnNumber, "error", e.Code, e.Message));
        source.MessageRaised += (s, e) => Write(Shown(e.Importance) ? 10 : 1 + (int)e.Importance, e.Message);
        source.BuildFinished += (s, e) =>
        {
            Write(shown >= LoggerVerbosity.Normal ? 10 : 1, e.Message);
            output.Flush();
        };
    }

    public void Shutdown()
    {
        if (output != null) output.Flush();
    }

    // The last verbosity switch (/v: or /verbosity:, "-" as well) in MSBuild's short or long names.
    public static LoggerVerbosity VerbosityFromCommandLine(string[] args, LoggerVerbosity fallback)
    {
        var result = fallback;
        foreach (var arg in args ?? new string[0])
        {
            if (arg.Length < 4 || (arg[0] != '/' && arg[0] != '-')) continue;
            var colon = arg.IndexOf(':');
            if (colon < 0) continue;
            var name = arg.Substring(1, colon - 1).ToLowerInvariant();
            if (name != "v" && name != "verbosity") continue;
            switch (arg.Substring(colon + 1).ToLowerInvariant())
            {
                case "q": case "quiet": result = LoggerVerbosity.Quiet; break;
                case "m": case "minimal": result = LoggerVerbosity.Minimal; break;
                case "n": case "normal": result = LoggerVerbosity.Normal; break;
                case "d": case "detailed": result = LoggerVerbosity.Detailed; break;
                case "diag": case "diagnostic": result = LoggerVerbosity.Diagnostic; break;
            }
        }
        return result;
    }

    private bool Shown(MessageImportance importance)
    {
        switch (shown)
        {
            case LoggerVerbosity.Quiet: return false;
            case LoggerVerbosity.Minimal: return importance == MessageImportance.High;
            case LoggerVerbosity.Normal: return importance != MessageImportance.Low;
            default: return true;
        }
    }

    private static string Format(string file, int line, int column, string kind, string code, string message)
    {
        var text = new StringBuilder();
        if (!string.IsNullOrEmpty(file))
        {
            text.Append(file);
            if (line > 0) text.Append('(').Append(line).Append(',').Append(column).Append(')');
            text.Append(": ");
        }
        text.Append(kind);
        if (!string.IsNullOrEmpty(code)) text.Append(' ').Append(code);
        return text.Append(": ").Append(message).ToString();
    }

    private void Start(int tag, string text, bool now)
    {
        open.Add(new Group { Tag = tag, Text = text ?? "" });
        if (now) WriteHeld();
    }

    // A group that said nothing and succeeded goes without a trace; a failed one is always shown.
    private void End(bool succeeded)
    {
        if (open.Count > 0)
        {
            var group = open[open.Count - 1];
            if (!group.Written && succeeded)
            {
                open.RemoveAt(open.Count - 1);
                return;
            }
            WriteHeld();
            open.RemoveAt(open.Count - 1);
        }
        WriteLines(succeeded ? 16 : 17, "");
    }

    private void WriteHeld()
    {
        foreach (var group in open)
        {
            if (group.Written) continue;
            group.Written = true;
            WriteLines(group.Tag, group.Text);
        }
    }

    // Lines the action drops (tags below 10) do not make a quiet group appear.
    private void Write(int tag, string text)
    {
        if (tag >= 10) WriteHeld();
        WriteLines(tag, text);
    }

    // One tagged line per line of the text, so no line of it reaches the action untagged.
    private void WriteLines(int tag, string text)
    {
        var prefix = "|" + tag.ToString("00") + "|";
        foreach (var line in (text ?? "").Split('\n'))
            output.Write(prefix + line.TrimEnd('\r') + "\n");
    }
}

// Takes every event and writes nothing.
public class NullLogger : ILogger
{
    public LoggerVerbosity Verbosity { get; set; }
    public string Parameters { get; set; }
    public void Initialize(IEventSource source) { }
    public void Shutdown() { }
}
