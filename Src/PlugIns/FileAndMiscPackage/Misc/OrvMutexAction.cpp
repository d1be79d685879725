/*
 * Holds a file lock or a named mutex around a block of child actions. Execute takes the lock by
 * polling, and the lock is then given up when the block is left or skipped, when the project run
 * ends, on reset or in the destructor. All of these go through Release, which does nothing if the
 * lock is not open, so they may overlap or repeat. The lock object is guarded by m_lockMutex,
 * which the polling loops let go while they sleep so that another thread can get in.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexAction.h"

#include "Core/Sdk/OrvServiceRegistry.h"

namespace {
constexpr int kPollMs = 50;
const QString kSupport = QStringLiteral("support@orvanto.invalid");
}  // namespace

// Drops any earlier subscription first, so the notifier is subscribed to one service at most. A
// null service is accepted and leaves it unsubscribed.
void TMutexNotifier::RegisterForNotify(TOrvProjectRunnerMessageService* service) {
  UnregisterForNotify();
  m_service = service;
  if (m_service) m_service->Subscribe(TOrvProjectRunnerMessageService::kProjectRunEnded, this);
}

// Clearing the pointer makes a second call harmless.
void TMutexNotifier::UnregisterForNotify() {
  if (m_service) m_service->Unsubscribe(TOrvProjectRunnerMessageService::kProjectRunEnded, this);
  m_service = nullptr;
}

// The context is compared because the end of another project's run must not free this action's
// lock.
void TMutexNotifier::ProjectRunnerMessage(int message, TOrvRunContext* project, const QVariant&) {
  if (message == TOrvProjectRunnerMessageService::kProjectRunEnded && project == m_action.Context()) m_action.Release();
}

TOrvMutexAction::TOrvMutexAction(QObject* parent)
    : TOrvAction(parent), m_notifier(std::make_unique<TMutexNotifier>(*this)) {
  SetCanTerminate(true);
}

// The lock is released while the notifier still exists, because Release needs it to unsubscribe
// from the service.
TOrvMutexAction::~TOrvMutexAction() {
  Release();
  m_notifier.reset();
}

bool TOrvMutexAction::Holding() const {
  std::lock_guard lock(m_lockMutex);
  return m_lock.Held();
}

// The clock and the stop flag are reset before anything else, so a timeout or stop left from an
// earlier run cannot end this one.
bool TOrvMutexAction::Execute() {
  m_started.start();
  m_stopEvent = false;
  SendMessage(QStringLiteral("Mutex action running..."));
  if (Holding())
    throw EFailAction(QStringLiteral("An internal error has occurred. This action is already holding the mutex "
                                     "value. Please report this error to ") +
                      kSupport);
  Acquire();
  // Without an enabled child there is nothing to protect, so the lock is given back at once
  // instead of waiting for the block to be left.
  bool child = false;
  for (TOrvAction* c : ChildActions()) child = child || c->Enabled();
  if (!child) Release();
  return true;
}

void TOrvMutexAction::Acquire() {
  if (m_mode == mmFileLock) {
    QString path;
    if (!TryExpandExpression(QStringLiteral("File Path"), m_fileName, true, path))
      throw EFailAction(QStringLiteral("Failed to expand file path."));
    SendMessage(QStringLiteral("Using file : ") + path);
    AcquireFile(path);
  } else {
    AcquireMutex();
  }
  // Both acquire methods can return without the lock, for example after a stop. Throwing here
  // keeps the children from running unprotected.
  if (!Holding()) throw EFailAction(QStringLiteral("Action Timed out."));
  m_notifier->RegisterForNotify(Services() ? Services()->Find<TOrvProjectRunnerMessageService>() : nullptr);
}

void TOrvMutexAction::AcquireFile(const QString& path) {
  std::unique_lock lock(m_lockMutex);
  while (!m_lock.Held() && !GetTimedOut() && !Stopped()) {
    // The guard is dropped during the sleep so that Release or Holding on another thread is not
    // blocked for the whole wait. The sleep comes before the first try, so even a free file costs
    // one 50 ms pause.
    lock.unlock();
    Sleep(kPollMs);
    lock.lock();
    QString error;
    // The file is opened once and stays open between tries; it is opened again only if something
    // closed it during the sleep.
    if (!m_lock.IsOpen()) {
      const TOrvNamedLock::TResult opened = m_lock.OpenFile(path, m_createNewFile, &error);
      if (opened == TOrvNamedLock::lrNotFound)
        throw EFailAction(QStringLiteral("File not found and \"Create New File\" not enabled."));
      // A folder that does not exist would never appear while waiting.
      if (opened == TOrvNamedLock::lrError) throw EFailAction(error);
    }
    const TOrvNamedLock::TResult r = m_lock.TryAcquire(&error);
    if (r == TOrvNamedLock::lrError) {
      m_lock.Release();
      throw EFailAction(error);
    }
  }
  // After a timeout or stop the file may be open but not locked, and this closes it.
  if (!m_lock.Held()) m_lock.Release();
}

void TOrvMutexAction::AcquireMutex() {
  QString name;
  if (!TryExpandExpression(QStringLiteral("Mutex Name"), m_mutexName, true, name))
    throw EFailAction(QStringLiteral("Failed to expand mutex name."));
  // The prefixed name is only for the message; the lock object is given the bare name.
  const QString full = QStringLiteral("Global\\") + name;
  SendMessage(QStringLiteral("Accessing mutex ") + full);
  std::unique_lock lock(m_lockMutex);
  QString error;
  // The first open does not create, which lets a missing mutex be told apart from other errors and
  // the create option be honoured.
  switch (m_lock.OpenMutex(name, false, &error)) {
    case TOrvNamedLock::lrNotFound:
      if (!m_createNewMutex)
        throw EFailAction(QStringLiteral("Mutex object not found. Create new mutex option is disabled."));
      if (m_lock.OpenMutex(name, true, &error) != TOrvNamedLock::lrAcquired)
        throw EFailAction(QStringLiteral("Failed to create new mutex object : ") + error);
      break;
    case TOrvNamedLock::lrError: throw EFailAction(QStringLiteral("Failed to open mutex object : ") + error);
    default: break;
  }
  SendMessage(QStringLiteral("Acquiring mutex lock..."));
  // Widened before multiplying: 100000 minutes is 6000000000 ms, which does not fit in 32 bits.
  const qint64 limit = qint64(m_timeoutLength) * 60 * 1000;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const TOrvNamedLock::TResult r = m_lock.TryAcquire(&error);
    if (r == TOrvNamedLock::lrAcquired) {
      SendMessage(QStringLiteral("Mutex acquired..."));
      return;
    }
    // An abandoned mutex still passes to the waiter, so this counts as success, though the
    // previous owner may have left its work half done.
    if (r == TOrvNamedLock::lrAbandoned) {
      SendMessage(QStringLiteral("Mutex acquired...was abandoned by previous owner."));
      return;
    }
    if (r == TOrvNamedLock::lrError) {
      m_lock.Release();
      throw EFailAction(QStringLiteral("Unknown wait result code ") + error);
    }
    if (Stopped()) {
      m_lock.Release();
      SendMessage(QStringLiteral("Stopped."), stError);
      return;
    }
    // Checked after the try, so a free mutex is taken even with a limit of 0 minutes. This clock
    // starts once the mutex is open, not at the start of Execute.
    if (m_enableTimeout && waited.elapsed() >= limit) {
      m_lock.Release();
      throw EFailAction(QStringLiteral("Timed out after ") + QString::number(m_timeoutLength) +
                        QStringLiteral(" minutes."));
    }
    lock.unlock();
    Sleep(kPollMs);
    lock.lock();
  }
}

// The file is deleted only in file mode with the option set. Unsubscribing comes with every real
// release, so a later end-of-run message does not reach an action that holds nothing.
void TOrvMutexAction::Release() {
  std::lock_guard lock(m_lockMutex);
  if (!m_lock.IsOpen()) return;
  if (m_notifier) m_notifier->UnregisterForNotify();
  m_lock.Release(m_mode == mmFileLock && m_deleteOnUnlock);
}

// The base class decides the next step first; the lock is kept while children still run and
// released once the block is left or its children are skipped.
void TOrvMutexAction::GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) {
  TOrvAction::GetNextActionSource(state, next);
  if (next == naLeaveBlock || next == naSkipChildren) Release();
}

void TOrvMutexAction::StopSignalled() {
  TOrvAction::StopSignalled();
  m_stopEvent = true;
}

// Before the first Execute the timer is invalid and the answer is false. With a length of 2 the
// limit is passed after 120000 ms.
bool TOrvMutexAction::GetTimedOut() {
  return m_enableTimeout && m_started.isValid() && m_started.elapsed() > qint64(m_timeoutLength) * 60000;
}

QString TOrvMutexAction::GetFormattedDescription() {
  if (m_mode == mmFileLock && !m_fileName.isEmpty()) return QStringLiteral("Lock File [ %1 ]").arg(m_fileName);
  if (m_mode == mmGlobalMutex && !m_mutexName.isEmpty()) return QStringLiteral("Acquire Mutex [ %1 ]").arg(m_mutexName);
  return TOrvAction::GetFormattedDescription();
}
