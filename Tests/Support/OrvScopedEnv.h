#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Sets an environment variable (or unsets it, for nullopt) for one scope and
// puts back what was there before, set or not.
class TOrvScopedEnv {
public:
  TOrvScopedEnv(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
    if (qEnvironmentVariableIsSet(name)) m_old = qgetenv(name);
    if (value)
      qputenv(name, *value);
    else
      qunsetenv(name);
  }
  ~TOrvScopedEnv() {
    if (m_old)
      qputenv(m_name, *m_old);
    else
      qunsetenv(m_name);
  }
  TOrvScopedEnv(const TOrvScopedEnv&) = delete;
  TOrvScopedEnv& operator=(const TOrvScopedEnv&) = delete;

private:
  const char* m_name;
  std::optional<QByteArray> m_old;
};
