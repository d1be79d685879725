/*
 * Lets a test run a small action tree and read afterwards, one joined line per execution of the
 * child, what chosen variables held.
 */
#pragma once

#include "Core/Host/OrvProjectRunner.h"
#include "OrvTestHost.h"

#include <QStringList>

#include <functional>

// A child that records variables at every iteration and may act once per run.
class TVariableProbe : public TOrvAction {
public:
  TVariableProbe(QStringList names, QStringList* seen, std::function<void(TVariableProbe&)> act = {})
      : m_names(std::move(names)), m_seen(seen), m_act(std::move(act)) {}
  bool Execute() override {
    QStringList values;
    for (const QString& name : m_names) values << GetVariableValue(name).toString();
    *m_seen << values.join(QLatin1Char('|'));
    // Called after the values are recorded, so a change it makes shows in the next record at the
    // earliest.
    if (m_act) m_act(*this);
    return true;
  }

private:
  QStringList m_names;
  // Not owned; the list must outlive the probe.
  QStringList* m_seen;
  std::function<void(TVariableProbe&)> m_act;
};

inline bool OrvRunTree(TOrvTestHost& host, TOrvAction* root) {
  TOrvProjectRunner runner(host.Context());
  return runner.Run({root});
}
