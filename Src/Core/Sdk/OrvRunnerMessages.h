#pragma once

#include <QVariant>

#include <algorithm>
#include <mutex>
#include <vector>

class TOrvRunContext;

// Told of the project runner's messages it subscribed to.
class IProjectRunnerMessageSubscriber {
public:
  virtual ~IProjectRunnerMessageSubscriber() = default;
  virtual void ProjectRunnerMessage(int message, TOrvRunContext* project, const QVariant& data) = 0;
};

// The project runner's messages to actions, found in the run's services.
// The runner sends kProjectRunEnded with the run as project when a run
// ends, however it ends.
class TOrvProjectRunnerMessageService {
public:
  static constexpr int kProjectRunEnded = 0x502;

  void Subscribe(int message, IProjectRunnerMessageSubscriber* subscriber) {
    std::lock_guard lock(m_mutex);
    m_subscribers.push_back({message, subscriber});
  }
  void Unsubscribe(int message, IProjectRunnerMessageSubscriber* subscriber) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_subscribers, [&](const auto& s) { return s.first == message && s.second == subscriber; });
  }
  // Subscribers may unsubscribe while they are told.
  void Send(int message, TOrvRunContext* project, const QVariant& data = {}) {
    std::vector<IProjectRunnerMessageSubscriber*> told;
    {
      std::lock_guard lock(m_mutex);
      for (const auto& s : m_subscribers)
        if (s.first == message) told.push_back(s.second);
    }
    for (IProjectRunnerMessageSubscriber* s : told) s->ProjectRunnerMessage(message, project, data);
  }

private:
  std::mutex m_mutex;
  std::vector<std::pair<int, IProjectRunnerMessageSubscriber*>> m_subscribers;
};
