/*
 * Declares the property pages on which the .NET tool actions are edited. The pages share the base
 * TOrvToolFormFrame and differ in their constructors and captions, so the fields of a page are set
 * up in its constructor rather than here. Three of them also implement IPropertyPageValidation and
 * can object before the dialog closes, and one overrides ReadActionData to adapt itself to the
 * action it is given. Captions are not unique ("Options" and "Strong Name" both occur more than
 * once), so tell pages apart by class and not by PageName.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

#include <functional>

// The pages of the tool, NAnt, AssemblyInfo and COM reference actions.

class TOrvMageActionFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  // Q_INVOKABLE registers the constructor with the meta-object, so QMetaObject::newInstance can
  // build the page by its class, with or without a parent. Without it, direct construction still
  // compiles but newInstance returns null. The same holds for the other pages below.
  Q_INVOKABLE explicit TOrvMageActionFrame(QWidget* parent = nullptr);
  // The caption is a fixed literal that does not pass through tr(), here and on the other pages,
  // so Qt translation files have no effect on it.
  QString PageName() const override { return QStringLiteral("Mage Options"); }
};

// A separate class from the Mage Options page, although both carry settings for mage. The manifest
// kind decides which fields the action demands.
class TOrvMageModeFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvMageModeFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Manifest Options"); }
};

// Refuses to close while a required field is empty.
class TGACInstallFrame : public TOrvToolFormFrame, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  // TOrvToolFormFrame has to stay the first base of this class: moc expects the QObject-derived
  // base ahead of plain interfaces.
  Q_INVOKABLE explicit TGACInstallFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("GAC Install"); }
  // Callers holding only a QObject can reach this through qobject_cast, which works because
  // Q_INTERFACES lists the interface. The message is a reference, so the page can hand its text
  // back beside the bool.
  bool ValidatePage(QString& message) override;

private:
  // Takes no arguments and yields text. It must hold a target before it is called, because calling
  // an empty std::function throws std::bad_function_call.
  std::function<QString()> m_problem;
};

// Refuses to close while a required field is empty.
class TGACUninstallFrame : public TOrvToolFormFrame, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TGACUninstallFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("GAC Uninstall"); }
  // Checks what is on the page, while the action's own Validate checks the stored settings. Keep
  // the two in step when a field becomes required or optional.
  bool ValidatePage(QString& message) override;

private:
  // Held per page and not shared with the install page, since the uninstall action accepts three
  // sources (list file, path or name) where install accepts two.
  std::function<QString()> m_problem;
};

// The action behind this caption has a single choice, listing the download cache or deleting it,
// so there is no required field and no validation interface.
class TGACListFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TGACListFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("GAC Download Cache"); }
};

// Refuses to close while a required field is empty.
class TSNGenerateKeyPairFrame : public TOrvToolFormFrame, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TSNGenerateKeyPairFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Generate Key Pair"); }
  // Of the strong name pages, this is the one that validates itself; the others leave empty fields
  // to their action's Validate.
  bool ValidatePage(QString& message) override;

private:
  // Like the other pages' member of this name, it needs a target before its first call.
  std::function<QString()> m_problem;
};

class TSNVerifySNFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNVerifySNFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Verify Strong Name"); }
};

class TSNInstallKeyPairFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNInstallKeyPairFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Install Key Pair"); }
};

// Source and target are chosen separately, but sn has an option for only some pairs of them; the
// action settles that when it builds its command line.
class TSNExtractKeyFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNExtractKeyFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Extract Public Key"); }
};

class TSNResignFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNResignFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Re-sign Assembly"); }
};

// The options are free text: the action expands them, turns line breaks into spaces and passes
// them on without splitting them into fields.
class TSNGenericFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNGenericFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Run SN.EXE"); }
};

class TALGenericFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TALGenericFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Run AL.EXE"); }
};

class TASPdotNetIISInstallFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPdotNetIISInstallFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("ASP .Net IIS Install"); }
};

class TOrvRegasmActionFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvRegasmActionFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Regasm Options"); }
};

class TTLBExportFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBExportFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("TLB Export Options"); }
};

class TTLBImportFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImportFrame(QWidget* parent = nullptr);
  // The doubled ampersand is Qt's escape: in tab and label texts a single one marks the next
  // character as the shortcut key, while two show as one.
  QString PageName() const override { return QStringLiteral("Files && Options"); }
};

class TTLBImportReferencesFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImportReferencesFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("References"); }
};

// Shares its caption with the ASP.NET compiler's strong name page, but is a class of its own.
class TTLBImportSNFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImportSNFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Strong Name"); }
};

class TTLBImpLoggingFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImpLoggingFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Logging"); }
};

class TResGenFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TResGenFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Resources"); }
};

class TResGenInputFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TResGenInputFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Input Files"); }
};

class TASPNetCompilerFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPNetCompilerFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Compiler Options"); }
};

class TASPNetTargetFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPNetTargetFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Target"); }
};

class TASPNetStrongNameFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPNetStrongNameFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Strong Name"); }
};

class TNGen20AssemblyFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNGen20AssemblyFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Assembly"); }
};

// The queue priority is the install command's alone.
class TNGen20OptionsFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNGen20OptionsFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Options"); }
  // Runs with the action to be shown, which is the earliest point at which the page can know which
  // command it is editing and so whether the priority applies.
  void ReadActionData(TOrvAction* action) override;

private:
  // Has no default value, so the constructor must set it before ReadActionData can use it.
  QComboBox* m_priority;
  // Starts as true, matching a form on which the priority is still present.
  bool m_priorityShown = true;
};

class TNGen20UpdateFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNGen20UpdateFrame(QWidget* parent = nullptr);
  // Carries the same caption as TNGen20OptionsFrame, yet has no priority handling.
  QString PageName() const override { return QStringLiteral("Options"); }
};

class TRegSvcsFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRegSvcsFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Regsvcs Options"); }
};

class TMSILAssemblerFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TMSILAssemblerFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Assembly Source"); }
};

class TNAntFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNAntFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("NAnt"); }
};

class TAssemblyInfoUpdaterFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TAssemblyInfoUpdaterFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Options"); }
};

class TAssemblyInfoUpdaterEntriesFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TAssemblyInfoUpdaterEntriesFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Attributes"); }
};

class TAssemblyInfoToPropSetFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TAssemblyInfoToPropSetFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("PropertySet from AssemblyInfo"); }
};

class TDotNetComRefFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDotNetComRefFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Options"); }
};
