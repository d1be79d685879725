#pragma once

#include "Core/Designer/OrvPageBinder.h"

#include <QList>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TOrvNameValueGrid;
class TOrvToolFormFrame;
class TPropertySetCombo;

// What the tool pages share: file filters, ordinals mapped by hand and the helpers
// that build their grids and lists.
// Ordinals of the settings the pages map by hand.
constexpr int TRegAsmModeUnregister = 1, TRegAsmModeRegFile = 2, TRegAsmModeTlb = 3;
constexpr int TASPPathMetabase = 1, TASPPathVirtualPhysical = 2;

inline const QString kAssemblyFilter = QStringLiteral("Assembly (*.dll, *.exe)|*.dll;*.exe");
inline const QString kKeyFilter = QStringLiteral("Key File (*.snk)|*.snk");
inline const QString kAllFiles = QStringLiteral("All Files|*.*");
inline const QString kManifestFilter = QStringLiteral("Manifest Files (*.manifest)|*.manifest|All Files|*.*");
inline const QString kAssemblyInfoFilter = QStringLiteral(
    "AssemblyInfo Files (AssemblyInfo.*)|AssemblyInfo.*|C# Files (*.cs)|*.cs|VB.Net Files (*.vb)|*.vb|J# Files "
    "(*.jsl)|*.jsl|C++ Files (*.cpp)|*.cpp|Delphi .Net Files (*.pas)|*.pas|All Files (*.*)|*.*");
inline const QString kResourceFilter =
    QStringLiteral("Compatible Files (*.txt *.resources *.resx)|*.txt;*.resources;*.resx|All Files|*.*");

void EnableWith(QAbstractButton* box, QList<QWidget*> controls);
// The line goes below the text, on a line of its own.
void AppendLine(QPlainTextEdit* memo, const QString& line);

// How a page's name/value grid reads and writes.
struct TGridRules {
  bool uniqueNames = true;
  bool emptyRowAfterRead = false;  // a row ready for the next name
  bool dropBlankNames = false;     // names of blanks only go too, not only empty ones
};

// A name/value grid bound to a list setting, with its two buttons.
TOrvNameValueGrid* Grid(TOrvToolFormFrame& page, const char* property, const QString& nameTitle,
                        const QString& valueTitle, TGridRules rules);
// A property-set list filled from the designer's service on every read.
TPropertySetCombo* SetCombo(QWidget* page, TOrvPageBinder& binder, const char* property, const QString& kinds);

// The reference-count panel of the GAC pages.
void ReferencePanel(TOrvToolFormFrame& page, QCheckBox* box, QLineEdit* scheme, QLineEdit* id, QLineEdit* description);
QString ReferenceProblem(QCheckBox* box, QLineEdit* scheme, QLineEdit* id, QLineEdit* description);
void FreeOptions(TOrvToolFormFrame& page, const QString& heading, QPlainTextEdit* memo);
