/*
 * Registers the enumerations with Qt's meta-object system through a gadget class, then aliases
 * each one at global scope so that C++ code can name the type without the class. Values count up
 * from 0 in declaration order, so one inserted midway renumbers those after it.
 */
#pragma once

#include <QObject>

// The package's enumerations that scripts see by name.
class TOrvDotNetEnums {
  Q_GADGET
public:
  enum TDotNetDebugOptions : int { DebugOff, DebugFull, DebugPDBOnly };
  Q_ENUM(TDotNetDebugOptions)
  enum TDotNetTarget : int { Exe, Lib, Module, WindowsExe };
  Q_ENUM(TDotNetTarget)
  enum TDotNetWarningLevels : int { WarnOff, WarnLevel1, WarnLevel2, WarnLevel3, WarnLevel4 };
  Q_ENUM(TDotNetWarningLevels)
  enum TNDocVersion : int { NDoc12, NDoc13 };
  Q_ENUM(TNDocVersion)
  enum TXenoCodeVersion : int { XenoCode2004, XenoCode2005, XenoCode2006, XenoCode2007, XenoCode2008 };
  Q_ENUM(TXenoCodeVersion)
};

using TDotNetDebugOptions = TOrvDotNetEnums::TDotNetDebugOptions;
using TDotNetTarget = TOrvDotNetEnums::TDotNetTarget;
using TDotNetWarningLevels = TOrvDotNetEnums::TDotNetWarningLevels;
using TNDocVersion = TOrvDotNetEnums::TNDocVersion;
using TXenoCodeVersion = TOrvDotNetEnums::TXenoCodeVersion;
