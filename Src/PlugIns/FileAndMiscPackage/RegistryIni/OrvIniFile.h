/*
 * Declares the read, write and erase-section actions over one base that holds the file, section,
 * value name and value type. Each derived class names in its own Q_PROPERTY lines the base fields
 * it publishes, so the section eraser exposes neither a value name nor a type. The read page binds
 * its widgets by these property names, so a property renamed here must be renamed in the page's
 * bindings too.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// The INI file actions: one value read into a variable, one value written or
// deleted, one section erased.
class TCustomIniFileAction : public TOrvAction {
  Q_OBJECT
public:
  // The read page passes these as plain ints, and its value editor uses the same numbers as button
  // ids and stack indexes. vtString must stay 0, vtBool 1 and vtInteger 2.
  enum TIniValueType : int { vtString, vtBool, vtInteger };
  Q_ENUM(TIniValueType)

  explicit TCustomIniFileAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

  TIniValueType ValueType() const { return m_valueType; }
  // Also the WRITE accessor of the ValueType property. Being virtual, an override runs for a
  // change made through the property system as well as for a direct call.
  virtual void SetValueType(TIniValueType type) { m_valueType = type; }

protected:
  // Expands the file and checks it has a folder: false after the error is logged.
  bool ExpandFile(const QString& failureText, QString& path);
  void ValidateFileAndSection();

  // Protected, not private, because the derived classes name these fields in their own MEMBER
  // properties.
  QString m_iniFile;
  QString m_section;
  QString m_valueName;
  TIniValueType m_valueType = vtString;
};

class TReadIniFileAction : public TCustomIniFileAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.ini.read")
  Q_CLASSINFO("DisplayName", "Read Ini File")
  Q_CLASSINFO("HelpTopic", "930")
  Q_CLASSINFO("QuickHelp", "Plugins\\ReadIniFile.html")
  Q_CLASSINFO("Icon", "HREADINI")
  Q_PROPERTY(QString IniFile MEMBER m_iniFile)
  Q_PROPERTY(QString Section MEMBER m_section)
  Q_PROPERTY(QString ValueName MEMBER m_valueName)
  Q_PROPERTY(TVariableName VariableName MEMBER m_variableName)
  Q_PROPERTY(QString DefaultValue MEMBER m_defaultValue)
  Q_PROPERTY(TIniValueType ValueType READ ValueType WRITE SetValueType)
  Q_PROPERTY(bool ExpandVariablesInValue MEMBER m_expandVariablesInValue)
public:
  Q_INVOKABLE explicit TReadIniFileAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  // Replaces the plain base setter for this action; the write action keeps the base one.
  void SetValueType(TIniValueType type) override;

private:
  TVariableName m_variableName;
  QString m_defaultValue;
  bool m_expandVariablesInValue = false;
};

class TWriteIniFileAction : public TCustomIniFileAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.ini.write")
  Q_CLASSINFO("DisplayName", "Write Ini File")
  Q_CLASSINFO("HelpTopic", "940")
  Q_CLASSINFO("QuickHelp", "Plugins\\WriteIniFile.html")
  Q_CLASSINFO("Icon", "HWRITEINI")
  Q_PROPERTY(QString IniFile MEMBER m_iniFile)
  Q_PROPERTY(QString Section MEMBER m_section)
  Q_PROPERTY(QString ValueName MEMBER m_valueName)
  Q_PROPERTY(QString NewValue MEMBER m_newValue)
  Q_PROPERTY(bool AllowCreate MEMBER m_allowCreate)
  Q_PROPERTY(TIniValueType ValueType READ ValueType WRITE SetValueType)
  Q_PROPERTY(bool DeleteIfBlank MEMBER m_deleteIfBlank)
public:
  Q_INVOKABLE explicit TWriteIniFileAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;

private:
  QString m_newValue;
  bool m_allowCreate = false;
  bool m_deleteIfBlank = false;
};

class TEraseIniFileSectionAction : public TCustomIniFileAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.ini.section.erase")
  Q_CLASSINFO("DisplayName", "Erase Ini File Section")
  Q_CLASSINFO("Icon", "HWRITEINI")
  Q_PROPERTY(QString IniFile MEMBER m_iniFile)
  Q_PROPERTY(QString Section MEMBER m_section)
public:
  Q_INVOKABLE explicit TEraseIniFileSectionAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
};
