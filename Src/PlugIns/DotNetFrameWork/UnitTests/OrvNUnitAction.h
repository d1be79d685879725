/*
 * Declares an action whose settings are plain members exposed as Qt properties, which the designer
 * pages read and write by name. The overrides supply the runner's path, its starting folder and
 * its command line, and judge the result afterwards. The last two members are not settings but the
 * state of a run, passed from building the command line to interpreting the result.
 */
#pragma once

#include "Core/Sdk/OrvNUnitUtils.h"
#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

// Runs the NUnit 2.6 or 3.0 console runner, reads its result file into the
// "Unit_Tests" metrics and, under the CI agent, asks the agent to import it.
class TOrvNUnitAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.nunit.execute")
  Q_CLASSINFO("DisplayName", "NUnit")
  Q_CLASSINFO("HelpTopic", "2610")
  Q_CLASSINFO("QuickHelp", "Plugins\\NUnit.html")
  Q_CLASSINFO("Icon", "NUNIT")
public:
  // The pages compare the stored setting with these ordinals, so None, Include and Exclude must
  // keep the values 0, 1 and 2.
  enum TNUnitCategoryMaskType : int { None, Include, Exclude };
  Q_ENUM(TNUnitCategoryMaskType)

private:
  // The pages use these names as strings. A renamed property still compiles, but a page would then
  // read an invalid value and write to a dynamic property that the action never looks at. The
  // members are written directly, with no setter to check them; Validate does the checking.
  Q_PROPERTY(bool UseProjectFile MEMBER m_useProjectFile)
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QStringList Assemblies MEMBER m_assemblies)
  Q_PROPERTY(QString Fixture MEMBER m_fixture)
  Q_PROPERTY(QString XMLOutputFile MEMBER m_xmlOutputFile)
  Q_PROPERTY(QString TransformFile MEMBER m_transformFile)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool XMLToConsole MEMBER m_xmlToConsole)
  Q_PROPERTY(QString ProjectConfig MEMBER m_projectConfig)
  Q_PROPERTY(bool FailIfNoTests MEMBER m_failIfNoTests)
  Q_PROPERTY(bool NoThread MEMBER m_noThread)
  Q_PROPERTY(bool SetFrameworkVer MEMBER m_setFrameworkVer)
  Q_PROPERTY(QString FrameworkVer MEMBER m_frameworkVer)
  Q_PROPERTY(bool NoShadow MEMBER m_noShadow)
  Q_PROPERTY(TOrvNUnitEnums::TNUnitVersion NUnitVersion MEMBER m_nunitVersion)
  Q_PROPERTY(QString WhereExpression MEMBER m_whereExpression)
  Q_PROPERTY(QString CategoryMask MEMBER m_categoryMask)
  Q_PROPERTY(TNUnitCategoryMaskType CategoryMaskType MEMBER m_categoryMaskType)
  Q_PROPERTY(bool QuenwickRegisterResults MEMBER m_quenwickRegisterResults)
  Q_PROPERTY(bool QuenwickFailIfTestsFail MEMBER m_quenwickFailIfTestsFail)
  Q_PROPERTY(bool QuenwickFailIfTestsError MEMBER m_quenwickFailIfTestsError)
  Q_PROPERTY(bool QuenwickQuiet MEMBER m_quenwickQuiet)
  Q_PROPERTY(bool QuenwickVerbose MEMBER m_quenwickVerbose)

public:
  // Q_INVOKABLE lets the action be created through its meta-object, without the caller knowing the
  // class.
  Q_INVOKABLE explicit TOrvNUnitAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Empty when no path is set or the options service is missing; throws EFailAction for an unknown
  // version.
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool InterpretResult(quint32 exitCode) override;

  // The result file of the last command line and whether we made it.
  QString ResultFile() const { return m_resultFile; }
  // Stays true after the temporary file has been deleted, so it does not show that the file still
  // exists.
  bool ResultFileIsTemporary() const { return m_resultIsTemporary; }

private:
  bool GetCommandLine26(ICommandLineBuilder& builder);
  bool GetCommandLine30(ICommandLineBuilder& builder);
  // The version is joined straight onto frameworkSwitch, so that text must end where the number
  // begins.
  bool AddCommonStart(ICommandLineBuilder& builder, const QString& frameworkSwitch);
  bool ChooseResultFile();
  void RemoveTemporaryResultFile();

  // Chooses which of the next two members is used; the other keeps its value but is ignored.
  bool m_useProjectFile = true;
  QString m_projectFile;
  QStringList m_assemblies;
  QString m_fixture;
  QString m_xmlOutputFile;
  QString m_transformFile;
  bool m_noLogo = false;
  bool m_xmlToConsole = false;
  QString m_projectConfig;
  bool m_failIfNoTests = false;
  bool m_noThread = false;
  bool m_setFrameworkVer = false;
  // Used only when m_setFrameworkVer is set; if it expands to nothing, no switch is written.
  QString m_frameworkVer;
  bool m_noShadow = false;
  TOrvNUnitEnums::TNUnitVersion m_nunitVersion = TOrvNUnitEnums::Version26;
  QString m_whereExpression;
  QString m_categoryMask;
  TNUnitCategoryMaskType m_categoryMaskType = None;
  bool m_quenwickRegisterResults = false;
  // This and the three flags below matter only when m_quenwickRegisterResults is set, as they go
  // into the import line alone.
  bool m_quenwickFailIfTestsFail = true;
  bool m_quenwickFailIfTestsError = true;
  bool m_quenwickQuiet = false;
  bool m_quenwickVerbose = false;

  QString m_resultFile;
  bool m_resultIsTemporary = false;
};
