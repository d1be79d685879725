#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <thread>

class TOrvHost;
class TOrvMaskingLog;
class TOrvRunContext;

// One build of a project text on a worker thread, as orvrun runs a file:
// the project's variables, its folder and file sets, validation first, the
// options saved at the end. The signals cross to the window's thread queued.
class TOrvDesignerRun : public QObject {
  Q_OBJECT
public:
  explicit TOrvDesignerRun(TOrvHost& host, QObject* parent = nullptr);
  // Stops a build still running and waits for it.
  ~TOrvDesignerRun() override;

  // The build runs on its own copy of the project, loaded from the text, so
  // that the designer's objects never meet the worker thread.
  bool Start(const QByteArray& projectText, const QString& fileName, QString* error);
  bool IsRunning() const { return m_running; }
  // From the window's thread; the running action hears it through StopSignalled.
  void Stop();

signals:
  void Message(const QString& text, int tag);
  // A raw line of the log (a CI service line, say): the text as it stands.
  void RawLine(const QString& text, int tag);
  void GroupStarted(const QString& title, int tag);
  void GroupEnded(int tag);
  void Progress(const QString& text, int percent);
  void Finished(bool succeeded, bool stopped);

private:
  class TLog;
  void OnFinished(bool succeeded, bool stopped);

  TOrvHost& m_host;
  std::unique_ptr<TLog> m_log;
  // In front of m_log: the run's secrets never reach the window.
  std::unique_ptr<TOrvMaskingLog> m_masking;
  std::unique_ptr<TOrvRunContext> m_context;
  std::thread m_thread;
  bool m_running = false;
};
