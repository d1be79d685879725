/*
 * Builds the page for assembling IL sources into an executable or a DLL. The constructor creates
 * the controls from top to bottom and ties them to action properties by name, so a property
 * renamed in the action has to be renamed here too. The one event handler appends a browsed file
 * to the source list.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvMSILAssemblerFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>
#include <memory>

namespace {

// A number field shown with thousands grouped, as image bases and flags are read.
QSpinBox* Number(TOrvToolFormFrame& page, TOrvPageBinder& binder, const char* property) {
  auto* spin = new QSpinBox(&page);
  spin->setObjectName(QLatin1String("spn") + QLatin1String(property));
  // Comes before the binding because a new QSpinBox covers just 0 to 99: an image base of 4194304
  // loaded into it would be cut to 99.
  spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  spin->setGroupSeparatorShown(true);
  page.AddRow(QString(), spin);
  binder.Bind(property, spin);
  return spin;
}

}  // namespace

TMSILAssemblerFrame::TMSILAssemblerFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Source file(s)"));
  auto* sources = Named(new QPlainTextEdit(this), "memSourceFile");
  AddRow(QString(), new QLabel(QStringLiteral("(Put each source file on a new line)"), this));
  AddRow(QString(), sources);
  // The list is stored as a single text with its line breaks. Trimming on the way back drops blank
  // lines at both ends but keeps those in between.
  m_binder.BindCustom(
      "SourceFile", [sources](const QVariant& v) { sources->setPlainText(v.toString()); },
      [sources] { return QVariant(sources->toPlainText().trimmed()); });
  auto* addFile = Named(new QPushButton(QStringLiteral("Add file..."), this), "btnAddFile");
  AddRow(QString(), addFile);
  // The dialog starts where the last file added while the page is open was.
  auto lastAdded = std::make_shared<QString>();
  // The shared pointer outlives the constructor inside the handler and lets a handler that is not
  // mutable still change the text.
  connect(addFile, &QPushButton::clicked, this, [this, sources, lastAdded] {
    // Works on a copy, so a cancelled dialog leaves the remembered file as it was.
    QString file = *lastAdded;
    if (!ActionBrowseForFile(this, QStringLiteral("Select Source File"),
                             QStringLiteral("MSIL Source Files (*.il)|*.il|All Files (*.*)|*.*"), QString(), file))
      return;
    *lastAdded = file;
    AppendLine(sources, file);
  });
  File(QStringLiteral("Resource file (optional):"), "ResourceFile",
       QStringLiteral("Resource Files (*.res)|*.res|All Files (*.*)|*.*"), QStringLiteral("Select Resource File"));
  File(QStringLiteral("Output file (optional):"), "OutputFile",
       QStringLiteral("Executables, DLL files (*.exe,*.dll)|*.exe;*.dll|All Files (*.*)|*.*"),
       QStringLiteral("Select Output File"));
  Heading(QStringLiteral("Compiler options"));
  auto* exe = Radio(QStringLiteral("Create executable file (/exe)"));
  auto* dll = Radio(QStringLiteral("Create DLL library file (/dll)"));
  m_binder.BindFlags({"BuildDLL"}, {{exe, {}}, {dll, {"BuildDLL"}}});
  Check(QStringLiteral("Generate debug info (/debug)"), "Debug");
  Check(QStringLiteral("Suppress assembler progress output (/quiet)"), "Quiet");
  Heading(QStringLiteral("Directive overrides"));
  // The checkbox and its number are separate properties, so the number is kept while the override
  // is off. The three pairs below work the same way.
  Check(QStringLiteral("Override image base (/base)"), "OverrideImageBase");
  Number(*this, m_binder, "ImageBase");
  Check(QStringLiteral("Override alignment (/alignment)"), "OverrideFileAlignment");
  Number(*this, m_binder, "FileAlignment");
  Check(QStringLiteral("Override image flags (/flags)"), "OverrideImageFlags");
  Number(*this, m_binder, "ImageFlags");
  Check(QStringLiteral("Override image subsytem (/subsystem)"), "OverrideImageSubsystem");
  Number(*this, m_binder, "ImageSubsystem");
  Check(QStringLiteral("Sign with key (/key):"), "UseKey");
  Edit(QString(), "Key")
      ->setPlaceholderText(QStringLiteral(
          "(Specify a Key File name or a Key Source. If specifying a Key Source use the format @SourceName.)"));
}
