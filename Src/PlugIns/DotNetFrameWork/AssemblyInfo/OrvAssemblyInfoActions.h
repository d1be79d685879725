/*
 * Declares two actions that meet the AssemblyInfo code through the same callback interface, one to
 * write attributes into files and the other to read them into a property set. Each action hands
 * itself out as IPelmarkAssemblyInfoCallBack, so entries and messages come back to it while a file
 * is worked on. The settings are plain fields published with Q_PROPERTY, and the option pages
 * reach them by these property names, so a rename here must be matched there. Both classes keep
 * their action base first in the list of bases, as moc needs the QObject side to come first.
 */
#pragma once

#include "Core/Sdk/IActionRenameVariableReferences.h"
#include "Core/Sdk/TOrvAction.h"
#include "Core/Sdk/TPropertySetBaseAction.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfo.h"

#include <QString>
#include <QStringList>

// Sets assembly attributes in AssemblyInfo files: values typed in, or the
// version numbers of a .NET property set.
class TOrvAssemblyInfoUpdaterAction : public TOrvAction,
                                      public IPelmarkAssemblyInfoCallBack,
                                      public IActionRenameVariableReferences {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.assemblyinfo.update")
  Q_CLASSINFO("DisplayName", "AssemblyInfo Updater")
  Q_CLASSINFO("HelpTopic", "2500")
  Q_CLASSINFO("QuickHelp", "Plugins\\AssemblyInfoUpdater.html")
  Q_CLASSINFO("Icon", "ASSEMBLYUPATER")
  Q_PROPERTY(QStringList Selection MEMBER m_selection)
  Q_PROPERTY(bool Recurse MEMBER m_recurse)
  Q_PROPERTY(bool BackupFiles MEMBER m_backupFiles)
  Q_PROPERTY(bool UpdateOnly MEMBER m_updateOnly)
  Q_PROPERTY(QStringList Attributes MEMBER m_attributes)
  Q_PROPERTY(bool UpdateAssemblyVersion MEMBER m_updateAssemblyVersion)
  Q_PROPERTY(bool UpdateAssemblyFileVersion MEMBER m_updateAssemblyFileVersion)
  Q_PROPERTY(QString PropertySetForVersion MEMBER m_propertySetForVersion)
  Q_PROPERTY(bool FullyQualifyPropSet MEMBER m_fullyQualifyPropSet)
public:
  // Q_INVOKABLE lets the meta-object create the action without naming the class in code.
  Q_INVOKABLE explicit TOrvAssemblyInfoUpdaterAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  void InitialiseScriptParams(TOrvScript& script) override;

  void OnProcessFile(const QString& fileName, IPelmarkAssemblyInfoUpdater& updater) override;
  // The value comes as a reference that is not const, so an implementation can replace it in
  // place.
  void AssemblyInfoProcessEntry(const QString& fileName, const QString& name, QString& value) override;
  // Passes text on as information only; it has no say in whether the action succeeds.
  void AssemblyInfoProcessMessage(const QString& text) override { SendMessage(text, stInformation); }
  void RenameVariableReference(const QStringList& renames) override;

private:
  bool BuildFileList(QStringList& files);
  bool AddEntries(IPelmarkAssemblyInfoUpdater& updater);

  // One path for each line of the options page, which drops blank lines before it stores the list.
  QStringList m_selection;
  bool m_recurse = false;
  bool m_backupFiles = true;
  bool m_updateOnly = false;
  // A list and not a map, since an attribute name may occur more than once.
  QStringList m_attributes;
  // This flag and the next are independent; the page enables the property set choice when either
  // is on.
  bool m_updateAssemblyVersion = false;
  bool m_updateAssemblyFileVersion = false;
  QString m_propertySetForVersion;
  bool m_fullyQualifyPropSet = false;
};

// Copies the attributes of one AssemblyInfo file into a property set.
class TAssemblyInfoToPropSetAction : public TPropertySetBaseAction, public IPelmarkAssemblyInfoCallBack {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.propertyset.loadfrom.assemblyinfo")
  Q_CLASSINFO("DisplayName", "PropertySet load from AssemblyInfo")
  Q_CLASSINFO("HelpTopic", "4755")
  Q_CLASSINFO("Icon", "ASSEMBLYINFOPROPSET")
  Q_PROPERTY(QString AssemblyInfoPath MEMBER m_assemblyInfoPath)
  Q_PROPERTY(bool FailIncompleteVersion MEMBER m_failIncompleteVersion)
  Q_PROPERTY(bool FailNoProperties MEMBER m_failNoProperties)
public:
  Q_INVOKABLE explicit TAssemblyInfoToPropSetAction(QObject* parent = nullptr) : TPropertySetBaseAction(parent) {}

  QString GetFormattedDescription() override;
  // Empty because this action only reads: it has no entries to hand to the updater.
  void OnProcessFile(const QString&, IPelmarkAssemblyInfoUpdater&) override {}
  void AssemblyInfoProcessEntry(const QString& fileName, const QString& name, QString& value) override;
  void AssemblyInfoProcessMessage(const QString& text) override { SendMessage(text, stInformation); }

protected:
  bool DoPropertySetOperation(TOrvPropertySet& set) override;

private:
  void ReadVersion(const QString& label, const QString& prefix, const QString& value);

  QString m_assemblyInfoPath;
  // Both failure switches start on, so a run is strict unless the user relaxes it.
  bool m_failIncompleteVersion = true;
  bool m_failNoProperties = true;
  // A list of pairs keeps the order of the entries and lets a name repeat, which a map would not.
  QList<std::pair<QString, QString>> m_pairs;  // during a run
};
