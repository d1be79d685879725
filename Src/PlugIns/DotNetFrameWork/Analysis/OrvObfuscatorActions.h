#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QString>
#include <QStringList>

// Runs the Dotfuscator command line on a configuration file made in its editor.
class TOrvDotfuscatorAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotfuscator.execute")
  Q_CLASSINFO("DisplayName", "Dotfuscator")
  Q_CLASSINFO("HelpTopic", "3830")
  Q_CLASSINFO("QuickHelp", "Plugins\\Dotfuscator.html")
  Q_CLASSINFO("Icon", "DotfuscatorICON")
public:
  // Only the two ends produce a switch, /q and /v. Quiet also holds back the message with the
  // command line and shortens the success message.
  enum TOrvDotfuscatorVerbosity : int { dvQuiet, dvNormal, dvVerbose };
  Q_ENUM(TOrvDotfuscatorVerbosity)

private:
  // MEMBER binds each property to its field without a setter, so the meta-object system can read
  // and write it by name. These names also key the rows of DotfuscatorTable.
  Q_PROPERTY(bool InvestigateOnly MEMBER m_investigateOnly)
  Q_PROPERTY(QStringList Properties MEMBER m_properties)
  Q_PROPERTY(QString ConfigurationFile MEMBER m_configurationFile)
  Q_PROPERTY(TOrvDotfuscatorVerbosity Verbosity MEMBER m_verbosity)
  Q_PROPERTY(bool ShowDotfuscatorWindow MEMBER m_showDotfuscatorWindow)

public:
  // Q_INVOKABLE makes the constructor reachable through QMetaObject::newInstance, so an action can
  // be created from its meta-object alone.
  Q_INVOKABLE explicit TOrvDotfuscatorAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  bool Validate() override;
  // No work is needed before or after the line is built, so both hooks just report success.
  bool BeforeGetCommandLine() override { return true; }
  bool AfterGetCommandLine() override { return true; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  // The argument is not used: the result is the configuration file's folder, or empty if its path
  // does not expand.
  QString GetStartingDir(const QString& defaultDir) override;
  bool InterpretResult(quint32 exitCode) override;

private:
  bool m_investigateOnly = false;
  // One name=value pair per entry, joined with commas into a single /p= switch.
  QStringList m_properties;
  // Kept as entered; each use expands it anew, so it may hold expressions.
  QString m_configurationFile;
  TOrvDotfuscatorVerbosity m_verbosity = dvNormal;
  bool m_showDotfuscatorWindow = false;
};

// Runs Demeanor, driven by switches only.
class TOrvDemeanorAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.demeanor.execute")
  Q_CLASSINFO("DisplayName", "Demeanor")
  Q_CLASSINFO("HelpTopic", "3840")
  Q_CLASSINFO("QuickHelp", "Plugins\\Demeanor.html")
  Q_CLASSINFO("Icon", "DemeanorICON")
public:
  // The values are array indexes into the list of /names: switches in GetCommandLine, so
  // reordering them changes what is passed to the tool.
  enum TDemeanorNamingOption : int { dnoName, dnoNumeric, dnoUnicode };
  Q_ENUM(TDemeanorNamingOption)
  // Bit n is category n.
  enum TDemeanorCategory : int {
    // Each value is one shifted left by the category's index: dcMethods is 1 << 3, or 0x08.
    // GetCommandLine walks the bits in this order, so a new category also needs a larger
    // kCategoryCount and a switch text at the same position.
    dcEnumerations = 0x01,
    dcEvents = 0x02,
    dcFields = 0x04,
    dcMethods = 0x08,
    dcParameters = 0x10,
    dcProperties = 0x20,
    dcTypes = 0x40,
    dcResources = 0x80,
  };
  Q_DECLARE_FLAGS(TDemeanorCategories, TDemeanorCategory)
  Q_FLAG(TDemeanorCategories)
  static constexpr int kCategoryCount = 8;

private:
  Q_PROPERTY(QString AssemblyName MEMBER m_assemblyName)
  Q_PROPERTY(bool ObfuscateAll MEMBER m_obfuscateAll)
  Q_PROPERTY(bool CompilerControlled MEMBER m_compilerControlled)
  Q_PROPERTY(QStringList Exclude MEMBER m_exclude)
  Q_PROPERTY(bool InSitu MEMBER m_inSitu)
  Q_PROPERTY(QString OutputFolder MEMBER m_outputFolder)
  Q_PROPERTY(TDemeanorNamingOption Naming MEMBER m_naming)
  Q_PROPERTY(QString ReportFile MEMBER m_reportFile)
  Q_PROPERTY(TDemeanorCategories ObfuscateCategories READ ObfuscateCategories WRITE SetObfuscateCategories)
  Q_PROPERTY(bool ForceParameters MEMBER m_forceParameters)
  Q_PROPERTY(QStringList RegularExpressions MEMBER m_regularExpressions)
  Q_PROPERTY(bool Verbose MEMBER m_verbose)
  Q_PROPERTY(bool IsEnterprise MEMBER m_isEnterprise)
  Q_PROPERTY(QString EnterpriseAssemblyName MEMBER m_enterpriseAssemblyName)
  Q_PROPERTY(QStringList EnterpriseExcludeAssemblyName MEMBER m_enterpriseExcludeAssemblyName)
  Q_PROPERTY(bool EnterpriseApplication MEMBER m_enterpriseApplication)
  Q_PROPERTY(QString EnterpriseConfigFile MEMBER m_enterpriseConfigFile)
  Q_PROPERTY(bool EnterpriseEncryptStrings MEMBER m_enterpriseEncryptStrings)
  Q_PROPERTY(bool EnterpriseNoSerializable MEMBER m_enterpriseNoSerializable)
  Q_PROPERTY(QStringList EnterpriseSatelliteAssemblies MEMBER m_enterpriseSatelliteAssemblies)

public:
  // Adds nothing to the base class's setup; the defaults stand beside the fields below.
  Q_INVOKABLE explicit TOrvDemeanorAction(QObject* parent = nullptr) : TOrvExecuteAbstractAction(parent) {}

  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetHiddenProperties(QStringList& list) override;
  bool Validate() override;
  bool BeforeGetCommandLine() override { return true; }
  bool AfterGetCommandLine() override { return true; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  // An empty result in every case: this action names no starting folder of its own.
  QString GetStartingDir(const QString&) override { return QString(); }
  bool InterpretResult(quint32 exitCode) override;

  // The category set is the one property that goes through a getter and setter instead of MEMBER;
  // the pair just copies the value.
  TDemeanorCategories ObfuscateCategories() const { return m_obfuscateCategories; }
  void SetObfuscateCategories(TDemeanorCategories categories) { m_obfuscateCategories = categories; }

private:
  QString m_assemblyName;
  bool m_obfuscateAll = false;
  bool m_compilerControlled = false;
  // Written as one comma text in a single /x: switch; an empty list adds no switch.
  QStringList m_exclude;
  bool m_inSitu = false;
  // Empty means no /out: switch. Otherwise the folder step has to succeed before the tool can run.
  QString m_outputFolder;
  TDemeanorNamingOption m_naming = dnoName;
  QString m_reportFile;
  TDemeanorCategories m_obfuscateCategories = TDemeanorCategories(0xFF);
  bool m_forceParameters = false;
  // One /xr: switch per entry, in list order.
  QStringList m_regularExpressions;
  bool m_verbose = false;
  bool m_isEnterprise = false;
  QString m_enterpriseAssemblyName;
  QStringList m_enterpriseExcludeAssemblyName;
  bool m_enterpriseApplication = false;
  QString m_enterpriseConfigFile;
  bool m_enterpriseEncryptStrings = false;
  bool m_enterpriseNoSerializable = false;
  QStringList m_enterpriseSatelliteAssemblies;
};

// Has to stand outside the class, after the flags type is declared. It lets two categories be
// combined with | into a TDemeanorCategories instead of a plain int.
Q_DECLARE_OPERATORS_FOR_FLAGS(TOrvDemeanorAction::TDemeanorCategories)
