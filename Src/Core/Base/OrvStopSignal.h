#pragma once

#include "Core/Base/OrvBaseExport.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

// The user's stop request for a run. The flag is read by copy loops and
// process runners; Sleep wakes at once when the stop comes.
class ORVBASE_EXPORT TOrvStopSignal {
public:
  void Signal();
  void Reset();
  bool IsSignalled() const { return m_flag.load(std::memory_order_relaxed); }
  const std::atomic<bool>& Flag() const { return m_flag; }
  // False when the stop came before the time ran out.
  bool Sleep(int milliseconds);

private:
  std::atomic<bool> m_flag{false};
  std::mutex m_mutex;
  std::condition_variable m_wake;
};
