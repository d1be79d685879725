/*
 * Builds the options page with one row per tool version and moves the paths between its fields and
 * TOrvHM3Options by property name. The table of names drives everything: it creates the rows, and
 * its order links m_fields[i] to kProperties[i] when reading and writing.
 */
#include "PlugIns/HelpAndManualPackage/OrvHM3OptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Options.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The names must match the Q_PROPERTY declarations exactly, since a misspelt one compiles and
// merely reads as empty text. The constructor also needs the form "HM", version, "Location".
const char* const kProperties[] = {"HM3Location", "HM4Location", "HM5Location", "HM6Location",
                                   "HM7Location", "HM8Location", "HM9Location", "HM10Location"};

}  // namespace

TOrvHM3OptFrame::TOrvHM3OptFrame(QWidget* parent) : QWidget(parent) {
  auto* group = Named(new QGroupBox(QStringLiteral("HelpMan.exe location"), this), "grpLocation");
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const char* property : kProperties) {
    // "HM10Location" loses its first 2 characters and then its last 8, the length of "Location",
    // which leaves "10".
    const QString version = QString::fromLatin1(property).mid(2).chopped(8);
    // A label without a buddy shows "&" as it stands.
    auto* label = new QLabel(QStringLiteral("Help & Manual ") + version, group);
    label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(property));
    grid->addWidget(label, row, 0);
    auto* field = new QLineEdit(group);
    field->setObjectName(QStringLiteral("edt") + QString::fromLatin1(property));
    field->setToolTip(QStringLiteral("Fully Qualified path to HelpMan.exe"));
    auto* button = new QToolButton(group);
    button->setObjectName(QStringLiteral("btn") + QString::fromLatin1(property));
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Click to Select File"));
    grid->addWidget(field, row, 1);
    grid->addWidget(button, row, 2);
    // The field pointer is captured by value, so each button keeps the field of its own row after
    // the loop has moved on.
    connect(button, &QToolButton::clicked, this, [this, field] { BrowseLocation(field); });
    m_fields << field;
    ++row;
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch();
}

QString TOrvHM3OptFrame::GetPageName() const { return QString(); }

void TOrvHM3OptFrame::InitPage(IOrvOptionPageOwner*) {}

void TOrvHM3OptFrame::OnPageActivate() {}

void TOrvHM3OptFrame::ReadOptions(TOrvOptionsObject* options) {
  // The cast serves only as a type check; null or options of another class leave the fields as
  // they are.
  if (!qobject_cast<TOrvHM3Options*>(options)) return;
  for (int i = 0; i < m_fields.size(); ++i) m_fields[i]->setText(options->property(kProperties[i]).toString());
}

void TOrvHM3OptFrame::WriteOptions(TOrvOptionsObject* options) {
  if (!qobject_cast<TOrvHM3Options*>(options)) return;
  // setProperty ends in SetLocation, so only paths that really changed mark the options modified.
  for (int i = 0; i < m_fields.size(); ++i) options->setProperty(kProperties[i], m_fields[i]->text());
}

void TOrvHM3OptFrame::BrowseLocation(QLineEdit* field) {
  // The current path goes in as the starting value and the chosen one comes back in the same
  // variable; the field changes only if the call reports success.
  QString file = field->text();
  if (ActionBrowseForFile(this, QStringLiteral("Help & Manual Location"),
                          QStringLiteral("Help & Manual  Compiler (HelpMan.exe)|HelpMan.exe"), QString(), file))
    field->setText(file);
}
