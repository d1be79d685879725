#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"

#include <QString>
#include <QStringList>

// Runs NDocConsole.exe from a project file, a list of assemblies or a folder
// search, with the chosen documenter's settings.
class TOrvNDocAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.ndoc.execute")
  Q_CLASSINFO("DisplayName", "NDoc")
  Q_CLASSINFO("HelpTopic", "2770")
  Q_CLASSINFO("QuickHelp", "Plugins\\NDoc.html")
  Q_CLASSINFO("Icon", "NDOCICON")
public:
  enum TNDocMode : int { ndocUseProjectFile, ndocAssemblies, ndocFindAssemblies };
  Q_ENUM(TNDocMode)
  enum TDocumenter : int {
    docDefault,
    docHtmlHelp2,
    docJavaDoc,
    docLaTeX,
    docLinearHtml,
    docMSDN,
    docMSDN2003,
    docXML,
    docVSDotNet2003
  };
  Q_ENUM(TDocumenter)
  static constexpr int kDocumenterCount = 9;

private:
  Q_PROPERTY(TNDocMode NDocMode MEMBER m_mode)
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QStringList Assemblies MEMBER m_assemblies)
  Q_PROPERTY(QString FindDirectory MEMBER m_findDirectory)
  Q_PROPERTY(QString MaximumDepth MEMBER m_maximumDepth)
  Q_PROPERTY(TDocumenter Documenter MEMBER m_documenter)
  Q_PROPERTY(QStringList HtmlHelp2Props MEMBER m_htmlHelp2Props)
  Q_PROPERTY(QStringList JavaDocProps MEMBER m_javaDocProps)
  Q_PROPERTY(QStringList LaTeXProps MEMBER m_laTeXProps)
  Q_PROPERTY(QStringList LinearHtmlProps MEMBER m_linearHtmlProps)
  Q_PROPERTY(QStringList MSDNProps MEMBER m_msdnProps)
  Q_PROPERTY(QStringList MSDN2003Props MEMBER m_msdn2003Props)
  Q_PROPERTY(QStringList XMLProps MEMBER m_xmlProps)
  Q_PROPERTY(QStringList VSDotNet2003Props MEMBER m_vsDotNet2003Props)
  Q_PROPERTY(bool Verbose MEMBER m_verbose)
  Q_PROPERTY(QString NamespaceSummFile MEMBER m_namespaceSummFile)
  Q_PROPERTY(TOrvDotNetEnums::TNDocVersion NDocVersion MEMBER m_ndocVersion)

public:
  Q_INVOKABLE explicit TOrvNDocAction(QObject* parent = nullptr);

  void Loaded() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;

  // The documenter's name on the command line; empty for the default.
  static QString DocumenterName(TDocumenter documenter);
  // The settings list of a documenter; null for the default.
  QStringList* DocumenterProps(TDocumenter documenter);
  // The setting names a documenter knows, in their order.
  static QStringList KnownSettings(TDocumenter documenter);

private:
  void AddKnownSettings();
  bool AddDocumenterTail(ICommandLineBuilder& builder, const QString& docName);

  TNDocMode m_mode = ndocUseProjectFile;
  QString m_projectFile;
  QStringList m_assemblies;
  QString m_findDirectory;
  QString m_maximumDepth;
  TDocumenter m_documenter = docDefault;
  QStringList m_htmlHelp2Props;
  QStringList m_javaDocProps;
  QStringList m_laTeXProps;
  QStringList m_linearHtmlProps;
  QStringList m_msdnProps;
  QStringList m_msdn2003Props;
  QStringList m_xmlProps;
  QStringList m_vsDotNet2003Props;
  bool m_verbose = false;
  QString m_namespaceSummFile;
  TNDocVersion m_ndocVersion = TOrvDotNetEnums::NDoc12;
};
