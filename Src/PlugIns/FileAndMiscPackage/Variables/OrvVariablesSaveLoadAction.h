#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QStringList>

// Common settings of Save Variables to INI and Load Variables from INI: one
// section of an INI file holding Name=Value lines, text values optionally
// encrypted with a key the user types.
class TOrvVariablesSaveLoadAction : public TOrvAction {
  Q_OBJECT
  // The key is stored (as Cookie) encrypted with the host's secret key, never in the clear.
  Q_CLASSINFO("SerializeEncrypted", "Cookie")
  Q_PROPERTY(QString INIFile MEMBER m_iniFile)
  Q_PROPERTY(QStringList Variables MEMBER m_variables)
  Q_PROPERTY(QString SectionName MEMBER m_sectionName)
  Q_PROPERTY(QString EncryptionKey MEMBER m_encryptionKey STORED false)
  Q_PROPERTY(QString Cookie MEMBER m_encryptionKey)
public:
  explicit TOrvVariablesSaveLoadAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

  // Old=New lines: entries of Variables naming Old (any case) become New.
  void RenameVariableReference(const QStringList& renames);
  // Takes every name of Variables out of names: those are in use.
  void SearchForUnusedVariables(QStringList& names) const;

protected:
  // Expands INIFile and SectionName; False when either failed.
  bool ExpandFileAndSection(QString& fileName, QString& section);
  // The variable's value is text (or untyped), so a key encrypts it.
  bool IsTextVariable(const QString& name) const;

  QString m_iniFile;
  QStringList m_variables;
  QString m_sectionName = QStringLiteral("OrvVariables");
  QString m_encryptionKey;
};

class TOrvVariablesSaveAction : public TOrvVariablesSaveLoadAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.variables.savetoini")
  Q_CLASSINFO("DisplayName", "Save Variables to INI")
  Q_CLASSINFO("HelpTopic", "3170")
  Q_CLASSINFO("QuickHelp", "Plugins\\VariablesSaveLoad.html")
  Q_CLASSINFO("Icon", "SAVEVARTOINI")
  Q_PROPERTY(bool EraseSection MEMBER m_eraseSection)
  Q_PROPERTY(bool SaveAll MEMBER m_saveAll)
public:
  Q_INVOKABLE explicit TOrvVariablesSaveAction(QObject* parent = nullptr);

  bool Execute() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

private:
  bool m_eraseSection = true;
  bool m_saveAll = false;
};

class TOrvVariablesLoadAction : public TOrvVariablesSaveLoadAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.variables.loadfromini")
  Q_CLASSINFO("DisplayName", "Load Variables from INI")
  Q_CLASSINFO("HelpTopic", "3180")
  Q_CLASSINFO("QuickHelp", "Plugins\\VariablesSaveLoad.html")
  Q_CLASSINFO("Icon", "LOADVARFROMINI")
  Q_PROPERTY(QStringList VariableTypes MEMBER m_variableTypes)
  Q_PROPERTY(bool FailIfVariableNotDefined MEMBER m_failIfVariableNotDefined)
  Q_PROPERTY(bool FailIfVariableNotInIniFile MEMBER m_failIfVariableNotInIniFile)
  Q_PROPERTY(bool CreateVarInINIifNotExists MEMBER m_createVarInIniIfNotExists)
  Q_PROPERTY(bool IgnoreFileNotFound MEMBER m_ignoreFileNotFound)
public:
  Q_INVOKABLE explicit TOrvVariablesLoadAction(QObject* parent = nullptr);

  bool Execute() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

private:
  QStringList m_variableTypes;
  bool m_failIfVariableNotDefined = true;
  bool m_failIfVariableNotInIniFile = true;
  bool m_createVarInIniIfNotExists = false;
  bool m_ignoreFileNotFound = false;
};
