/*
 * Declares an action that keeps a file or a named mutex locked while its children run, and a small
 * subscriber that releases the lock when the project run ends. The action owns the subscriber,
 * which refers back to it and calls Release. Since that call can come from another thread, the
 * lock object is guarded by a mutex and the stop flag is atomic.
 */
#pragma once

#include "Core/Platform/OrvNamedLock.h"
#include "Core/Sdk/OrvRunnerMessages.h"
#include "Core/Sdk/TOrvAction.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class TOrvMutexAction;
class TOrvProjectRunnerMessageService;

// Hands the project runner's end-of-run message to its action.
class TMutexNotifier : public IProjectRunnerMessageSubscriber {
public:
  explicit TMutexNotifier(TOrvMutexAction& action) : m_action(action) {}
  void RegisterForNotify(TOrvProjectRunnerMessageService* service);
  void UnregisterForNotify();
  void ProjectRunnerMessage(int message, TOrvRunContext* project, const QVariant& data) override;

private:
  // A plain reference, valid because the action owns this notifier and destroys it in its own
  // destructor.
  TOrvMutexAction& m_action;
  // Not owned; null means there is no subscription.
  TOrvProjectRunnerMessageService* m_service = nullptr;
};

// Mutex/Lock File Action: holds a lock file or a machine-wide named mutex
// while its children run, serialising the block against other builds.
class TOrvMutexAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.mutex")
  Q_CLASSINFO("DisplayName", "Mutex/Lock File Action")
  Q_CLASSINFO("HelpTopic", "1565")
  Q_CLASSINFO("QuickHelp", "Plugins\\Mutex.html")
  Q_CLASSINFO("Keywords", "critical section")
  Q_CLASSINFO("Icon", "MUTEXACTION")
  Q_PROPERTY(TOrvMutexMode Mode MEMBER m_mode)
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(bool CreateNewFile MEMBER m_createNewFile)
  Q_PROPERTY(bool DeleteOnUnlock MEMBER m_deleteOnUnlock)
  Q_PROPERTY(QString MutexName MEMBER m_mutexName)
  Q_PROPERTY(bool CreateNewMutex MEMBER m_createNewMutex)
  Q_PROPERTY(bool EnableTimeout READ GetEnableTimeout WRITE SetEnableTimeout)
  Q_PROPERTY(uint TimeoutLength READ GetTimeoutLength WRITE SetTimeoutLength)
public:
  enum TOrvMutexMode : int { mmFileLock = 0, mmGlobalMutex = 1 };
  Q_ENUM(TOrvMutexMode)

  Q_INVOKABLE explicit TOrvMutexAction(QObject* parent = nullptr);
  ~TOrvMutexAction() override;

  bool Execute() override;
  void GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) override;
  QString GetFormattedDescription() override;
  void StopSignalled() override;
  bool GetTimedOut() override;
  bool GetCanTimeout() override { return true; }
  // A reset of the build status also gives up a lock that is still held.
  void ResetBuildStatus() override { Reset(); }

  void Reset() { Release(); }
  bool GetEnableTimeout() const { return m_enableTimeout; }
  void SetEnableTimeout(bool enable) { m_enableTimeout = enable; }
  uint GetTimeoutLength() const { return m_timeoutLength; }
  // Counted in minutes; it has an effect only while the timeout is enabled.
  void SetTimeoutLength(uint minutes) { m_timeoutLength = minutes; }
  bool Holding() const;
  // Also reached from the project runner's message, on whatever thread sends it.
  void Release();

private:
  friend class TMutexNotifier;
  void Acquire();
  void AcquireFile(const QString& path);
  void AcquireMutex();
  // Either source is enough: the flag set by StopSignalled or the state kept by the base class.
  bool Stopped() const { return m_stopEvent.load() || GetStopSignalled(); }

  TOrvMutexMode m_mode = mmFileLock;
  QString m_fileName;
  bool m_createNewFile = true;
  bool m_deleteOnUnlock = false;
  QString m_mutexName;
  bool m_createNewMutex = true;
  bool m_enableTimeout = false;
  uint m_timeoutLength = 0;

  // Guards m_lock. It is mutable so that the const Holding can take it, and recursive so that a
  // thread already inside can call Release without deadlocking.
  mutable std::recursive_mutex m_lockMutex;
  TOrvNamedLock m_lock;
  // Started by Execute and read by GetTimedOut, so it covers the whole action and not just the
  // wait.
  QElapsedTimer m_started;
  // Atomic because a stop may be signalled while another thread is polling for the lock.
  std::atomic<bool> m_stopEvent{false};
  std::unique_ptr<TMutexNotifier> m_notifier;
};
