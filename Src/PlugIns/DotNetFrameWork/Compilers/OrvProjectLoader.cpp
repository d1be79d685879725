#include "PlugIns/DotNetFrameWork/Compilers/OrvManagedCompilerAction.h"

bool TOrvManagedCompilerAction::LoadBorlandProjectFile(const QString&) { return false; }
