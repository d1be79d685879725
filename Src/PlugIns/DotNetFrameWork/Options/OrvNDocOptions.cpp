#include "PlugIns/DotNetFrameWork/Options/OrvNDocOptions.h"

#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

void TOrvNDocOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  m_location = ReadString(QStringLiteral("NDocLocation"), QString());
  m_location13 = ReadString(QStringLiteral("NDoc13Location"), QString());
  const int version = ReadInteger(QStringLiteral("DefaultVersion"), TOrvDotNetEnums::NDoc12);
  m_default = version == TOrvDotNetEnums::NDoc13 ? TOrvDotNetEnums::NDoc13 : TOrvDotNetEnums::NDoc12;
}

void TOrvNDocOptions::SaveOptions() {
  TOrvOptionsObject::SaveOptions();
  WriteString(QStringLiteral("NDocLocation"), m_location);
  WriteString(QStringLiteral("NDoc13Location"), m_location13);
  WriteInteger(QStringLiteral("DefaultVersion"), m_default);
}

void TOrvNDocOptions::SetNDocLocation(const QString& value) { OrvToolOptions::SetChanged(*this, m_location, value); }
void TOrvNDocOptions::SetNDoc13Location(const QString& value) {
  OrvToolOptions::SetChanged(*this, m_location13, value);
}
void TOrvNDocOptions::SetDefaultNDocVer(TNDocVersion value) { OrvToolOptions::SetChanged(*this, m_default, value); }

IOrvNDocOptions* NDocOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvNDocOptions, IOrvNDocOptions>(services, "Help Compilers", "NDoc");
}
