#include "PlugIns/DelphiPackage/OrvDelphiCompilerOptions.h"

TCustomDelphiCompilerOptions::TCustomDelphiCompilerOptions(QObject* parent)
    : TSerializableObject(parent),
      m_CompilerWarnings{QStringLiteral("-w-UNSAFE_TYPE=0"), QStringLiteral("-w-UNSAFE_CODE=0"),
                         QStringLiteral("-w-UNSAFE_CAST=0")} {}

QString TCustomDelphiCompilerOptions::DefaultUnitAliases() {
  return QStringLiteral("WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
}

void TCustomDelphiCompilerOptions::SetAlignFields(bool value) {
  m_AlignFields = value;
  m_RecordFieldAlign = value ? fa8 : fa1;
}

void TCustomDelphiCompilerOptions::SetRecordFieldAlign(TFieldAlign value) {
  m_RecordFieldAlign = value;
  m_AlignFields = value != fa1;
}
