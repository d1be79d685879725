// The build logger the MSBuild action loads: one tagged line "|NN|text" per
// event on standard output, which the action turns into groups and messages.
//   13 project started (its file name), 14 target started, 15 task started;
//   16 / 17 the innermost of those ended with success / failure;
//   11 warning, 12 error ("file(line,col): warning CODE: text");
//   10 a message at or above the verbosity MSBuild gives the logger;
//    1-9 any other message (high, normal, low importance: 1, 2, 3), which the action drops.
using System;
using System.IO;
using System.Text;
using Microsoft.Build.Framework;

// In the global namespace: xbuild finds a logger class only by its full name, and the
// action names it "OrvantoLogger".
public class OrvantoLogger : ILogger
{
    private TextWriter output;

    public LoggerVerbosity Verbosity { get; set; }
    public string Parameters { get; set; }

    public void Initialize(IEventSource source)
    {
        // Buffered: half a million lines through Console's own writer cost more than the build.
        output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false), 1 << 16);
        source.ProjectStarted += (s, e) => Write(13, Path.GetFileName(e.ProjectFile ?? ""));
        source.ProjectFinished += (s, e) => End(e.Succeeded);
        source.TargetStarted += (s, e) => Write(14, e.TargetName);
        source.TargetFinished += (s, e) => End(e.Succeeded);
        source.TaskStarted += (s, e) => Write(15, e.TaskName);
        source.TaskFinished += (s, e) => End(e.Succeeded);
        source.WarningRaised += (s, e) => Write(11, Format(e.File, e.LineNumber, e.ColumnNumber, "warning", e.Code, e.Message));
        source.ErrorRaised += (s, e) => Write(12, Format(e.File, e.LineNumber, e.ColumnNumber, "error", e.Code, e.Message));
        source.MessageRaised += (s, e) => Write(Shown(e.Importance) ? 10 : 1 + (int)e.Importance, e.Message);
        source.BuildFinished += (s, e) => { Write(10, e.Message); output.Flush(); };
    }

    public void Shutdown()
    {
        if (output != null) output.Flush();
    }

    private bool Shown(MessageImportance importance)
    {
        switch (Verbosity)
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

    private void End(bool succeeded)
    {
        Write(succeeded ? 16 : 17, "");
    }

    // One tagged line per line of the text, so no line of it reaches the action untagged.
    private void Write(int tag, string text)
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
