#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>
#include <QStringList>

#include <memory>

// Hands a file to the desktop with a verb. Each verb names a command line:
// $ORV_SHELL_VERB_<VERB> when set (empty switches the verb off), else a built-in
// default ("open", "edit", "explore": xdg-open; "print": lp). In the command "%f"
// stands for the file and "%p" (a word of its own) for the parameters; without
// "%f" the file comes last. "open" on an executable file runs the file itself
// with the parameters. Nothing goes through a shell: the file is one argument.
class ORVPLATFORM_EXPORT TOrvShellExecutor {
public:
  TOrvShellExecutor();
  ~TOrvShellExecutor();
  TOrvShellExecutor(const TOrvShellExecutor&) = delete;
  TOrvShellExecutor& operator=(const TOrvShellExecutor&) = delete;

  // The command line in force for a verb; empty when the verb has none. An empty verb is "open".
  static QString VerbCommand(const QString& verb);
  // The argument vector the verb runs for the file. False, with the reason, when the verb has no command.
  static bool BuildCommand(const QString& verb, const QString& file, const QString& parameters, QStringList& argv,
                           QString* error);

  // Starts the verb's command in its own session, its standard streams on
  // /dev/null. False with the reason (the system's text when it could not start).
  bool Start(const QString& verb, const QString& file, const QString& parameters, const QString& workingDir,
             QString* error);
  qint64 ProcessId() const;
  // True when the started process ended within the time, or none was started.
  // The process is left running when the time runs out.
  bool WaitForFinished(int milliseconds);

private:
  struct Child;
  std::shared_ptr<Child> m_child;
};
