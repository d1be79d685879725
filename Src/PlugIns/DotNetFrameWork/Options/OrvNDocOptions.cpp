#include "PlugIns/DotNetFrameWork/Options/OrvNDocOptions.h"

#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

void TOrvNDocOptions::SetNDocLocation(const QString& value) { OrvToolOptions::SetChanged(*this, m_location, value); }
void TOrvNDocOptions::SetNDoc13Location(const QString& value) {
  OrvToolOptions::SetChanged(*this, m_location13, value);
}
void TOrvNDocOptions::SetDefaultNDocVer(TNDocVersion value) { OrvToolOptions::SetChanged(*this, m_default, value); }

IOrvNDocOptions* NDocOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvNDocOptions, IOrvNDocOptions>(services, "Help Compilers", "NDoc");
}
