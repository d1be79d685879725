/*
 * Checks how the text printed by a compiler becomes counters and a final exit code. OnStdOutData
 * and OnStdErrData split the text into lines, hand each line to a callback and add to the public
 * counters. AdjustExitCode then uses those counters to turn a successful exit into a failing one.
 * The counters build up over several calls until Reset clears them.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompilerOutput.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Counts {
  int warnings, hints, errors, lines, implicitImports;
};

void ExpectCounts(const TDelphiCompilerOutput& out, const Counts& c) {
  EXPECT_EQ(out.warnings, c.warnings);
  EXPECT_EQ(out.hints, c.hints);
  EXPECT_EQ(out.errors, c.errors);
  EXPECT_EQ(out.lines, c.lines);
  EXPECT_EQ(out.implicitImports, c.implicitImports);
}

TEST(DelphiCompilerOutput, EachLineIsCountedByItsMarkers) {
  struct Case {
    const char* line;
    Counts counts;
  };
  // One line can count more than once: the row with both Error and Fatal gives two errors. The
  // bracketed dcc32 form matches no marker, and a line total is taken only when the number starts
  // the line, so "Compiled 12 lines" leaves it at 0.
  const Case cases[] = {
      {"Unit1.pas(12) Warning: W1000 Symbol 'X' is deprecated", {1, 0, 0, 0, 0}},
      {"Unit1.pas(12) Avertissement: W1000 obsolete", {1, 0, 0, 0, 0}},
      {"Unit1.pas(3) Hinweis: H2164 Variable deklariert", {0, 1, 0, 0, 0}},
      {"Unit1.pas(3) Conseil: H2164", {0, 1, 0, 0, 0}},
      {"Unit1.pas(9) Error: E2003 Undeclared identifier", {0, 0, 1, 0, 0}},
      {"Project1.dpr(1) Fataler: F1026 Datei nicht gefunden", {0, 0, 1, 0, 0}},
      {"Unit1.pas(9) Error: Edge) Fatal: F2 both", {0, 0, 2, 0, 0}},
      {"[dcc32 Warning] Unit1.pas(12): W1000", {0, 0, 0, 0, 0}},
      {"12345 lines, 0.45 seconds, 1024 bytes code", {0, 0, 0, 12345, 0}},
      {"987 zeilen, 0.1 Sekunden", {0, 0, 0, 987, 0}},
      {"Compiled 12 lines, 0.1 seconds", {0, 0, 0, 0, 0}},
      {"Unit X implicitly imported into package Pkg", {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TDelphiCompilerOutput out;
    QStringList logged;
    out.OnStdOutData(QString::fromLatin1(c.line), [&](const QString& l) { logged << l; });
    ExpectCounts(out, c.counts);
    EXPECT_EQ(logged, QStringList{QString::fromLatin1(c.line)});
  }
}

TEST(DelphiCompilerOutput, OneTextOfSeveralLinesAndStandardError) {
  TDelphiCompilerOutput out;
  QStringList info, error;
  // CR LF, a lone CR and a lone LF each end a line, and the break at the end must not produce an
  // empty fifth line.
  out.OnStdOutData("a.pas(1) Hint: H1\r\nb.pas(2) Warning: W1\rc.pas(3) Warnung: W2\n10 lines, 1 second\r\n",
                   [&](const QString& l) { info << l; });
  EXPECT_EQ(info, (QStringList{"a.pas(1) Hint: H1", "b.pas(2) Warning: W1", "c.pas(3) Warnung: W2",
                               "10 lines, 1 second"}));
  out.OnStdErrData("just a note", [&](const QString& l) { error << l; });
  EXPECT_EQ(error, QStringList{"just a note"});
  // The single error is the plain note: a standard error line counts as an error even without a
  // marker.
  ExpectCounts(out, {2, 1, 1, 10, 0});
  // A line without a count keeps the last one.
  out.OnStdOutData("done", {});
  EXPECT_EQ(out.lines, 10);
  out.Reset();
  ExpectCounts(out, {0, 0, 0, 0, 0});
}

TEST(DelphiCompilerOutput, AllowedImplicitImportsAreLoggedNotCounted) {
  TDelphiCompilerOutput out;
  out.allowImplicitImport = true;
  int logged = 0;
  out.OnStdOutData("Unit X implicitly imported into package Pkg", [&](const QString&) { ++logged; });
  out.OnStdErrData("Unit Y implicitly imported into package Pkg", [&](const QString&) { ++logged; });
  EXPECT_EQ(logged, 2);
  EXPECT_EQ(out.implicitImports, 0);
  EXPECT_EQ(out.AdjustExitCode(0, false, false), 0);
}

TEST(DelphiCompilerOutput, ExitCodeRules) {
  struct Case {
    int exitCode, implicitImports, warnings, hints;
    bool warningsAsError, hintsAsError;
    int expected;
  };
  // Row three still fails although warnings are tolerated, because the hint rule is checked next.
  // It yields 997, the same code as implicit imports, so the code alone doesn't tell the cause.
  const Case cases[] = {
      {0, 1, 1, 1, true, true, 997},  // implicit imports first
      {0, 0, 1, 1, true, true, 998},  // then warnings
      {0, 0, 1, 1, false, true, 997},
      {0, 0, 1, 1, false, false, 0},
      {1, 1, 1, 1, true, true, 1},  // a failing compiler keeps its code
  };
  for (const Case& c : cases) {
    TDelphiCompilerOutput out;
    out.implicitImports = c.implicitImports;
    out.warnings = c.warnings;
    out.hints = c.hints;
    EXPECT_EQ(out.AdjustExitCode(c.exitCode, c.warningsAsError, c.hintsAsError), c.expected);
  }
}

}  // namespace
