#include "PlugIns/DelphiPackage/OrvDelphiOptions.h"

#include "Core/Sdk/OrvOptions.h"

std::array<bool, kCompilerVersionCount> StartupEnvVarFlags{};

void GetSomeOptions(IOrvOptionsStore* store) {
  StartupEnvVarFlags.fill(false);
  if (!store) return;
  // The options objects' Boolean form, not the INI class's (which reads "True" as False).
  const QMap<QString, QString> values = store->ReadKey(QLatin1String(kDelphiOptionsKey));
  for (const TCompilerVersionInfo& info : CompilerVersionTable()) {
    if (!info.envFlagKey) continue;
    const QString text = values.value(QLatin1String(info.envFlagKey)).trimmed();
    StartupEnvVarFlags[size_t(info.version)] =
        text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
  }
}
