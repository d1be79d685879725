/*
 * Declares the Set File Attributes action in two layers. The base class holds the work, the file
 * selection properties and the four settings; the derived class publishes those settings as
 * properties and carries the registration data. A run starts at Execute and reports failure by its
 * result or by EFileAttributeException.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Ends a Set File Attributes run with its message.
class EFileAttributeException : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// Set File Attributes: sets or clears read-only, archive, system and hidden
// on the files of a spec (optionally through all subfolders) or of a file set.
class TCustomSetFileAttributesAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec MEMBER m_fileSpec)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName)
  Q_PROPERTY(bool Recurse MEMBER m_recurse)
  Q_PROPERTY(bool LogAllFiles MEMBER m_logAllFiles)
  Q_PROPERTY(bool FailIfFileNotFound MEMBER m_failIfFileNotFound)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet)
public:
  // The numbers matter outside this class: the details page uses them as the values of its radio
  // buttons, and the property editor as indexes into its list of texts.
  enum TAttributeSetting : int { asNone = 0, asSet = 1, asClear = 2 };
  Q_ENUM(TAttributeSetting)

  explicit TCustomSetFileAttributesAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  // The attributes after applying the four settings.
  quint32 NewAttributes(quint32 current) const;

protected:
  // Protected, so that the derived class can name the four members in its own Q_PROPERTY lines.
  TAttributeSetting m_readOnly = asNone;
  TAttributeSetting m_archive = asNone;
  TAttributeSetting m_systemFile = asNone;
  TAttributeSetting m_hidden = asNone;

private:
  bool RunFileSet();
  bool RunFileSpec();
  void Walk(const QString& spec);
  // Throws EFileAttributeException when the attributes can't be written, which ends the run at
  // that file.
  void ProcessEntry(const QString& path, quint32 current);
  static const TOrvPropertyTable& PropertyTable();

  QString m_fileSpec;
  QString m_fileSetName;
  bool m_recurse = false;
  bool m_logAllFiles = false;
  bool m_failIfFileNotFound = true;
  bool m_useFileSet = false;
  // State of the current run and not a property: RunFileSpec clears it and ProcessEntry sets it.
  bool m_foundAny = false;
};

// Adds no behaviour of its own, only the four attribute properties and the class information.
class TSetFileAttributesAction : public TCustomSetFileAttributesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.setattributes")
  Q_CLASSINFO("DisplayName", "Set File Attributes")
  Q_CLASSINFO("HelpTopic", "556")
  Q_CLASSINFO("QuickHelp", "Plugins\\SetFileAttributes.html")
  Q_CLASSINFO("Icon", "HSETFILEATTRIB")
  Q_PROPERTY(TAttributeSetting ReadOnly MEMBER m_readOnly)
  Q_PROPERTY(TAttributeSetting Archive MEMBER m_archive)
  Q_PROPERTY(TAttributeSetting SystemFile MEMBER m_systemFile)
  Q_PROPERTY(TAttributeSetting Hidden MEMBER m_hidden)
public:
  Q_INVOKABLE explicit TSetFileAttributesAction(QObject* parent = nullptr);
};
