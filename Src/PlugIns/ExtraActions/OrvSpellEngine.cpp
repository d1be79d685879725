/*
 * Runs the helper program as a child process and asks it one question at a time over its standard
 * input and output. Start must succeed before any request, since the requests use the process it
 * creates. Each request sends one line with Send, blocks in Reply for the one line that answers
 * it, and reports a failure as a message in error. The list of loaded dictionaries kept here
 * serves only those messages; the helper holds the real ones.
 */
#include "PlugIns/ExtraActions/OrvSpellEngine.h"

#include <QFileInfo>
#include <QProcess>

#include <dlfcn.h>

namespace {

// Requests and replies are lines; their arguments are percent-encoded UTF-8, so
// no character of a path or word can end a line or split an argument.
QByteArray Arg(const QString& text) { return text.toUtf8().toPercentEncoding(); }

QString Text(const QByteArray& arg) { return QString::fromUtf8(QByteArray::fromPercentEncoding(arg)); }

constexpr int kPollMs = 50;

}  // namespace

TOrvSpellEngine::TOrvSpellEngine(const std::atomic<bool>* stop) : m_stop(stop) {}

TOrvSpellEngine::~TOrvSpellEngine() {
  if (!m_process) return;
  m_process->closeWriteChannel();  // the helper ends at the end of its input
  // A helper still busy after half a second is killed; the second wait collects it before the
  // QProcess goes.
  if (!m_process->waitForFinished(500)) {
    m_process->kill();
    m_process->waitForFinished(1000);
  }
}

bool TOrvSpellEngine::Start(QString& error) {
  // The helper lies in kits/ beside the package's own file.
  Dl_info self{};
  // An address inside this code makes dladdr name the package's file and not the host program's.
  if (!dladdr(reinterpret_cast<void*>(&Text), &self) || !self.dli_fname) {
    error = QStringLiteral("The spelling engine could not be started: the package's own file is unknown");
    return false;
  }
  const QString program =
      QFileInfo(QString::fromLocal8Bit(self.dli_fname)).canonicalPath() + QStringLiteral("/kits/orvspellkit");
  m_process = std::make_unique<QProcess>();
  m_process->setStandardErrorFile(QProcess::nullDevice());
  m_process->start(program, {});
  if (!m_process->waitForStarted(10000)) {
    error = QStringLiteral("The spelling engine %1 could not be started: %2").arg(program, m_process->errorString());
    // Done after the message is built, because errorString belongs to the process; the null
    // pointer also tells the destructor there is nothing to end.
    m_process.reset();
    return false;
  }
  return true;
}

QString TOrvSpellEngine::Ended() const {
  if (m_process->state() != QProcess::NotRunning) m_process->waitForFinished(1000);
  if (m_process->state() != QProcess::NotRunning) return QStringLiteral("the spelling engine stopped answering");
  if (m_process->exitStatus() == QProcess::CrashExit) return QStringLiteral("the spelling engine crashed");
  return QStringLiteral("the spelling engine ended with exit code %1").arg(m_process->exitCode());
}

bool TOrvSpellEngine::Send(const QByteArray& request, QString& error) {
  if (m_process->state() != QProcess::Running || m_process->write(request + '\n') < 0) {
    error = Ended();
    return false;
  }
  return true;
}

bool TOrvSpellEngine::Reply(QByteArray& reply, QString& error) {
  for (;;) {
    if (m_process->canReadLine()) {
      reply = m_process->readLine();
      reply.chop(1);
      return true;
    }
    if (Stopped()) {
      error = QStringLiteral("stopped");
      return false;
    }
    m_process->waitForBytesWritten(0);
    // A timeout alone just goes round again. The call fails only when the helper has ended and no
    // full line is left, as its last reply may arrive together with its end.
    if (!m_process->waitForReadyRead(kPollMs) && m_process->state() != QProcess::Running &&
        !m_process->canReadLine()) {
      error = Ended();
      return false;
    }
  }
}

bool TOrvSpellEngine::AddMainDictionary(const QString& dicPath, QString& error) {
  QByteArray reply;
  QString why;
  if (!Send("D " + Arg(dicPath), why) || !Reply(reply, why)) {
    error = Stopped() ? why : QStringLiteral("The dictionary %1 could not be loaded: %2").arg(dicPath, why);
    return false;
  }
  if (reply.startsWith("E ")) {
    error = Text(reply.mid(2));
    return false;
  }
  m_dictionaries << dicPath;
  return true;
}

bool TOrvSpellEngine::AddWords(const QStringList& words, QString& error) {
  QByteArray request = "A";
  for (const QString& word : words) request += ' ' + Arg(word);
  QByteArray reply;
  QString why;
  if (!Send(request, why) || !Reply(reply, why)) {
    error = Stopped() ? why
                      : QStringLiteral("Adding words to the dictionaries %1 failed: %2")
                            .arg(m_dictionaries.join(QStringLiteral(", ")), why);
    return false;
  }
  return true;
}

bool TOrvSpellEngine::Check(const QStringList& words, QList<bool>& accepted, QString& error) {
  QByteArray request = "C";
  for (const QString& word : words) request += ' ' + Arg(word);
  QByteArray reply;
  QString why;
  // The reply is "R " and one digit a word, so three words need 5 characters: "R 101" gives true,
  // false, true. An empty word would be dropped by the helper and make the reply too short.
  if (!Send(request, why) || !Reply(reply, why) || reply.size() != words.size() + 2) {
    if (why.isEmpty()) why = QStringLiteral("the spelling engine gave a wrong answer");
    error = Stopped() ? why
                      : QStringLiteral("Checking words against the dictionaries %1 failed: %2")
                            .arg(m_dictionaries.join(QStringLiteral(", ")), why);
    return false;
  }
  accepted.resize(words.size());
  for (qsizetype i = 0; i < words.size(); ++i) accepted[i] = reply[i + 2] == '1';
  return true;
}

// Ask after the dictionaries are loaded: the helper joins the characters of those it has at that
// moment.
bool TOrvSpellEngine::WordCharacters(QString& characters, QString& error) {
  QByteArray reply;
  if (!Send("W", error) || !Reply(reply, error)) return false;
  characters = Text(reply.mid(2));
  return true;
}
