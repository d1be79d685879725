/*
 * Keeps the disc burning settings and finds them for the rest of the package. Aliases and burner
 * strings live in two parallel lists, which are loaded and saved as numbered pairs.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"

#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"

TOrvCDOptions::TOrvCDOptions(QObject* parent) : TOrvOptionsObject(parent) {}

// Replaces one half of the pairs, so a caller must also set the burner list to the same length
// before saving.
void TOrvCDOptions::SetBurnerAliases(const QStringList& value) {
  m_aliases = value;
  SetModified(true);
}

void TOrvCDOptions::SetBurnerList(const QStringList& value) {
  m_burners = value;
  SetModified(true);
}

void TOrvCDOptions::SetCaptureAllDebugMsgs(bool value) {
  // An unchanged value returns early and does not mark the options as modified.
  if (m_captureAll == value) return;
  m_captureAll = value;
  SetModified(true);
}

void TOrvCDOptions::SetDefaultMaxImageSize(int value) {
  if (m_defaultMaxImageSize == value) return;
  m_defaultMaxImageSize = value;
  SetModified(true);
}

void TOrvCDOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  m_aliases.clear();
  m_burners.clear();
  // The pairs end at the first one with an empty half.
  for (int i = 0;; ++i) {
    const QString alias = ReadString(QStringLiteral("BurnerAlias%1").arg(i), QString());
    const QString burner = ReadString(QStringLiteral("Burner%1").arg(i), QString());
    // With pairs 0 and 1 complete and Burner2 empty, two pairs are loaded and a pair 3 is never
    // read.
    if (alias.isEmpty() || burner.isEmpty()) break;
    m_aliases << alias;
    m_burners << burner;
  }
}

void TOrvCDOptions::SaveOptions() {
  TOrvOptionsObject::SaveOptions();
  Q_ASSERT(m_aliases.size() == m_burners.size());
  // Lists of unequal length cannot be paired, so no aliases are written.
  if (m_aliases.size() != m_burners.size()) return;
  for (int i = 0; i < m_aliases.size(); ++i) {
    WriteString(QStringLiteral("BurnerAlias%1").arg(i), m_aliases[i]);
    WriteString(QStringLiteral("Burner%1").arg(i), m_burners[i]);
  }
}

IOrvCDOptions* CDOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return nullptr;
  return qobject_cast<TOrvCDOptions*>(service->FindOptions(QStringLiteral("Other"), QStringLiteral("CD/DVD Burning")));
}
