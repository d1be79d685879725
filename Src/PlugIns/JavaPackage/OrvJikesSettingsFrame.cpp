/*
 * Builds a settings page from lists of property names and captions and moves values between its
 * controls and a settings object. The constructor stores each control beside its property name,
 * and ReadSettings and WriteSettings walk those same lists, so a new row needs no further code.
 * The Jikes page only supplies the rows.
 */
#include "PlugIns/JavaPackage/OrvJikesSettingsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TOrvSettingsFrameBase::TOrvSettingsFrameBase(const QString& heading,
                                             const QList<std::pair<const char*, const char*>>& boxes,
                                             const QList<std::pair<const char*, const char*>>& edits, QWidget* parent)
    : QWidget(parent) {
  auto* group = Named(new QGroupBox(heading, this), "grpSettings");
  auto* layout = new QVBoxLayout(group);
  for (const auto& [property, caption] : boxes) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), group);
    // The object name comes from the property, so Pedantic gives chkPedantic and KeyWordMap gives
    // edtKeyWordMap below.
    box->setObjectName(QStringLiteral("chk") + QLatin1String(property));
    layout->addWidget(box);
    m_boxes.append({property, box});
  }
  auto* form = new QFormLayout();
  for (const auto& [property, caption] : edits) {
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QStringLiteral("edt") + QLatin1String(property));
    form->addRow(QString::fromLatin1(caption), edit);
    m_edits.append({property, edit});
  }
  layout->addLayout(form);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(group);
  outer->addStretch();
}

// A name the settings do not declare yields an invalid QVariant, which clears the box or edit
// instead of failing.
void TOrvSettingsFrameBase::ReadSettings(TOrvJavaCompilerSettings* settings) {
  if (!settings) return;
  for (const auto& [property, box] : m_boxes) box->setChecked(settings->property(property.constData()).toBool());
  for (const auto& [property, edit] : m_edits) edit->setText(settings->property(property.constData()).toString());
}

// Qt's setProperty stores an undeclared name as a dynamic property, so a misspelt row would seem
// to save but never reach the member behind GetCommandLine.
void TOrvSettingsFrameBase::WriteSettings(TOrvJavaCompilerSettings* settings) {
  if (!settings) return;
  for (const auto& [property, box] : m_boxes) settings->setProperty(property.constData(), box->isChecked());
  for (const auto& [property, edit] : m_edits) settings->setProperty(property.constData(), edit->text());
}

// Names must match the Q_PROPERTY names of TOrvJikesCompilerSettings exactly, including spellings
// such as Dependancy; a ticked Pedantic box ends as " +P" on the command line.
TOrvJikesSettingFrame::TOrvJikesSettingFrame(QWidget* parent)
    : TOrvSettingsFrameBase(
          QStringLiteral("Jikes custom compiler settings"),
          {{"IncrementalMode", "Incremental compile"},
           {"NoByteCodeCompiler", "Do not invoke bytecode compiler"},
           {"EmacErrorReporting", "Report errors immediately"},
           {"ListErrorsInEmacsFormat", "List errors in emacs form"},
           {"FullDependancyNoZip", "Full dependence check, except zip/jars"},
           {"GenerateMakeFileDependancies", "Generate makefile dependencies"},
           {"Pedantic", "Pedantic compilation"},
           {"FullDependancyInclZip", "Full dependence check, including zip/jars"},
           {"CautionsAsErrors", "Treat cautions as errors"},
           {"DoNotDiscardComments", "Do not discard comments from lexer output"},
           {"NoLineNumberTable", "Do not write LineNumber table"}},
          {{"DependancyReportFile", "Dependency report file :"}, {"KeyWordMap", "Map name to type keyword"}}, parent) {}
