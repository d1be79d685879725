#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

// Where the system's own tools are looked for (the folder that holds
// xcopy.exe and robocopy.exe on Windows). Here it is a folder a user fills
// with compatible programs under those names.
class ORVPLATFORM_EXPORT TOrvSystemFolder {
public:
  // $ORV_SYSTEM_FOLDER when set and not empty, else DefaultPath(); no trailing "/".
  static QString Path();
  // $XDG_DATA_HOME/orvanto/system when XDG_DATA_HOME is absolute, else ~/.local/share/orvanto/system.
  static QString DefaultPath();
  // The full name of a tool in the folder, whether or not it exists.
  static QString FileName(const QString& tool);
  // How a user changes the folder, for error messages.
  static QString SettingText();
};
