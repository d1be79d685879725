/*
 * Builds the page for a freely chosen svn command: path, work folder, command line, command word
 * and security. The command line is bound to its property directly, while the command word goes
 * through a pair of lambdas that write and read the combo box text.
 */
#include "PlugIns/Subversion/OrvSubversionGenericFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QComboBox>
#include <QPlainTextEdit>

TSubversionGenericFrame::TSubversionGenericFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlacePath();
  PlaceWorkFolder();
  AddHeading(QStringLiteral("Command line"));
  auto* commandLine = MessageEdit(this, "memCommandLine");
  AddWidget(commandLine);
  m_binder.Bind("CommandLine", commandLine);
  AddHeading(QStringLiteral("Subversion command"));
  auto* command = Named(new QComboBox(this), "cbCommand");
  // Editable, so the list only suggests words and one outside it can still be entered and kept.
  command->setEditable(true);
  command->addItems({"checkout", "update",   "commit",  "add",      "rm",      "import",  "status",  "info",
                     "revert",   "resolved", "cleanup", "proplist", "propget", "propset", "propdel", "propedit",
                     "diff",     "log",      "cp",      "mv",       "switch",  "merge",   "mkdir"});
  AddWidget(command);
  // Any typed word is stored as typed.
  m_binder.BindCustom(
      "SubVersionCommand", [command](const QVariant& v) { command->setCurrentText(v.toString()); },
      [command] { return QVariant(command->currentText()); }, {command});
  AddSecurity();
}
