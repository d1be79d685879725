/*
 * Sets, clears and waits on one stop flag shared between threads.
 */
#include "Core/Base/OrvStopSignal.h"

#include <chrono>

void TOrvStopSignal::Signal() {
  {
    // Without the lock, a Sleep between testing the flag and waiting could miss the wake-up.
    std::lock_guard lock(m_mutex);
    m_flag.store(true);
  }
  m_wake.notify_all();
}

void TOrvStopSignal::Reset() {
  std::lock_guard lock(m_mutex);
  m_flag.store(false);
}

bool TOrvStopSignal::Sleep(int milliseconds) {
  std::unique_lock lock(m_mutex);
  return !m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds),
                          [this] { return m_flag.load(); });
}
