#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The host's version-information container: the numbers, flags, locale and
// string keys a build stamps into its output and keeps in the project.
class ORVCORE_EXPORT TVersionInfoContainer : public QObject {
  Q_OBJECT
  Q_PROPERTY(int MajorVersion MEMBER MajorVersion)
  Q_PROPERTY(int MinorVersion MEMBER MinorVersion)
  Q_PROPERTY(int ReleaseVersion MEMBER ReleaseVersion)
  Q_PROPERTY(int BuildVersion MEMBER BuildVersion)
  Q_PROPERTY(bool IsDebugFlag MEMBER IsDebugFlag)
  Q_PROPERTY(bool IsPreReleaseFlag MEMBER IsPreReleaseFlag)
  Q_PROPERTY(bool IsSpecialFlag MEMBER IsSpecialFlag)
  Q_PROPERTY(bool IsPrivateFlag MEMBER IsPrivateFlag)
  Q_PROPERTY(bool IsDLLFileType MEMBER IsDLLFileType)
  Q_PROPERTY(bool AutoIncBuild MEMBER AutoIncBuild)
  Q_PROPERTY(bool IncludeVerInfo MEMBER IncludeVerInfo)
  Q_PROPERTY(bool IncludeCompileDate MEMBER IncludeCompileDate)
  Q_PROPERTY(bool LinkFileAndProductVersion MEMBER LinkFileAndProductVersion)
  Q_PROPERTY(bool AutoUpdateFileVersionString MEMBER AutoUpdateFileVersionString)
  Q_PROPERTY(bool AutoUpdateProductVersionString MEMBER AutoUpdateProductVersionString)
  Q_PROPERTY(int Locale MEMBER Locale)
  Q_PROPERTY(int CodePage MEMBER CodePage)
  Q_PROPERTY(QStringList VersionInfoKeys MEMBER VersionInfoKeys)
  Q_PROPERTY(QString ProductVersion MEMBER ProductVersion)
  Q_PROPERTY(QString FileVersionString READ FileVersionString)
  Q_PROPERTY(QString CompileDate READ CompileDateText WRITE SetCompileDate)
public:
  explicit TVersionInfoContainer(QObject* parent = nullptr) : QObject(parent) {}

  int MajorVersion = 1;
  int MinorVersion = 0;
  int ReleaseVersion = 0;
  int BuildVersion = 0;
  bool IsDebugFlag = false;
  bool IsPreReleaseFlag = false;
  bool IsSpecialFlag = false;
  bool IsPrivateFlag = false;
  bool IsDLLFileType = false;
  bool AutoIncBuild = false;
  bool IncludeVerInfo = false;
  bool IncludeCompileDate = false;
  bool LinkFileAndProductVersion = false;
  bool AutoUpdateFileVersionString = false;
  bool AutoUpdateProductVersionString = false;
  int Locale = 3081;
  int CodePage = 1252;
  // "Name=Value" lines.
  QStringList VersionInfoKeys;
  QString ProductVersion;

  // "Major.Minor.Release.Build".
  QString FileVersionString() const;
  // The text a CompileDate key takes: the one set, else the current date and time.
  QString CompileDateText() const;
  void SetCompileDate(const QString& text) { m_compileDate = text; }

  // The value of a key line, and setting one (appended when missing).
  QString KeyValue(const QString& name) const;
  void SetKeyValue(const QString& name, const QString& value);
  void RemoveKey(const QString& name);

private:
  QString m_compileDate;
};

using IVersionInformation = TVersionInfoContainer;
