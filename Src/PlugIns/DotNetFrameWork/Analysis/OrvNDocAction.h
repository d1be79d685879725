/*
 * Holds the settings for one NDoc run and turns them into a command line for the console tool. The
 * mode picks which input counts: a project file, the Assemblies lines or a directory to search.
 * Settings for the eight named documenters lie in separate lists, and the per-documenter accessors
 * go through Props and SetProps, which take the documenter as a key. The property pages and the
 * serialized form reach the values through Qt properties, so the property names are part of the
 * contract.
 */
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
  // The main page numbers its mode buttons 0, 1, 2 in the order it creates them, so these values
  // must keep the same order.
  enum TNDocMode : int { ndocUseProjectFile, ndocAssemblies, ndocFindAssemblies };
  Q_ENUM(TNDocMode)
  enum TDocumenter : int {
    // Must stay 0 and first: the documenter page loops from docHtmlHelp2 (1) while below
    // kDocumenterCount (9), which gives the values 1 to 8 a working copy. A new documenter needs
    // the count raised as well.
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
  // MEMBER properties read and write the field directly, with no setter code in between, while the
  // settings lists below use accessors so that an assigned list can be completed.
  Q_PROPERTY(TNDocMode NDocMode MEMBER m_mode)
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QStringList Assemblies MEMBER m_assemblies)
  Q_PROPERTY(QString FindDirectory MEMBER m_findDirectory)
  Q_PROPERTY(QString MaximumDepth MEMBER m_maximumDepth)
  Q_PROPERTY(TDocumenter Documenter MEMBER m_documenter)
  Q_PROPERTY(QStringList HtmlHelp2Props READ HtmlHelp2Props WRITE SetHtmlHelp2Props)
  Q_PROPERTY(QStringList JavaDocProps READ JavaDocProps WRITE SetJavaDocProps)
  Q_PROPERTY(QStringList LaTeXProps READ LaTeXProps WRITE SetLaTeXProps)
  Q_PROPERTY(QStringList LinearHtmlProps READ LinearHtmlProps WRITE SetLinearHtmlProps)
  Q_PROPERTY(QStringList MSDNProps READ MSDNProps WRITE SetMSDNProps)
  Q_PROPERTY(QStringList MSDN2003Props READ MSDN2003Props WRITE SetMSDN2003Props)
  Q_PROPERTY(QStringList XMLProps READ XMLProps WRITE SetXMLProps)
  Q_PROPERTY(QStringList VSDotNet2003Props READ VSDotNet2003Props WRITE SetVSDotNet2003Props)
  Q_PROPERTY(bool Verbose MEMBER m_verbose)
  Q_PROPERTY(QString NamespaceSummFile MEMBER m_namespaceSummFile)
  Q_PROPERTY(TOrvDotNetEnums::TNDocVersion NDocVersion MEMBER m_ndocVersion)

public:
  // Q_INVOKABLE lets the meta-object system construct the action by its class.
  Q_INVOKABLE explicit TOrvNDocAction(QObject* parent = nullptr);

  void Loaded() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;

  // A documenter's settings; an assigned list gains the names it lacks, as a loaded one does.
  QStringList Props(TDocumenter documenter) const;
  void SetProps(TDocumenter documenter, const QStringList& lines);
  // These pairs exist because a Q_PROPERTY accessor can't be given an extra argument; each pair
  // fixes the documenter and passes the call on.
  QStringList HtmlHelp2Props() const { return Props(docHtmlHelp2); }
  void SetHtmlHelp2Props(const QStringList& lines) { SetProps(docHtmlHelp2, lines); }
  QStringList JavaDocProps() const { return Props(docJavaDoc); }
  void SetJavaDocProps(const QStringList& lines) { SetProps(docJavaDoc, lines); }
  QStringList LaTeXProps() const { return Props(docLaTeX); }
  void SetLaTeXProps(const QStringList& lines) { SetProps(docLaTeX, lines); }
  QStringList LinearHtmlProps() const { return Props(docLinearHtml); }
  void SetLinearHtmlProps(const QStringList& lines) { SetProps(docLinearHtml, lines); }
  QStringList MSDNProps() const { return Props(docMSDN); }
  void SetMSDNProps(const QStringList& lines) { SetProps(docMSDN, lines); }
  QStringList MSDN2003Props() const { return Props(docMSDN2003); }
  void SetMSDN2003Props(const QStringList& lines) { SetProps(docMSDN2003, lines); }
  QStringList XMLProps() const { return Props(docXML); }
  void SetXMLProps(const QStringList& lines) { SetProps(docXML, lines); }
  QStringList VSDotNet2003Props() const { return Props(docVSDotNet2003); }
  void SetVSDotNet2003Props(const QStringList& lines) { SetProps(docVSDotNet2003, lines); }

  // The documenter's name on the command line; empty for the default.
  static QString DocumenterName(TDocumenter documenter);
  // The settings list of a documenter; null for the default.
  QStringList* DocumenterProps(TDocumenter documenter);
  // The setting names a documenter knows, in their order.
  static QStringList KnownSettings(TDocumenter documenter);

private:
  void AddKnownSettings();
  static void AddKnownSettings(TDocumenter documenter, QStringList& list);
  bool AddDocumenterTail(ICommandLineBuilder& builder, const QString& docName);

  TNDocMode m_mode = ndocUseProjectFile;
  QString m_projectFile;
  // One "assembly=xmldoc" entry per line, split by the page at the first '='. An entry without '='
  // is an assembly with no XML file.
  QStringList m_assemblies;
  QString m_findDirectory;
  // Kept as text, since the page edits it in a plain line edit; empty until something is set.
  QString m_maximumDepth;
  TDocumenter m_documenter = docDefault;
  // The default documenter has no list of its own, so code that looks one up must be ready for
  // null.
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
