#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"

#include "PlugIns/DotNetFrameWork/Options/OrvToolOptions.h"

void TOrvNAntOptions::SetNAntLocation(const QString& value) { OrvToolOptions::SetChanged(*this, m_location, value); }

IOrvNAntOptions* NAntOptions(const TOrvServiceRegistry* services) {
  return OrvToolOptions::Find<TOrvNAntOptions, IOrvNAntOptions>(services, "Build Tools", "NAnt");
}
