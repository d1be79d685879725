/*
 * Builds the form for Mage's project, signing, processor and trust settings. Each row is tied to
 * the action property named beside it, so the inherited read and write carry the values and no
 * code is needed here for that.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvMageActionFrame.h"

#include <QLineEdit>

TOrvMageActionFrame::TOrvMageActionFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("General options"));
  Folder(QStringLiteral("Project path"), "ProjectPath", QStringLiteral("Select Directory"));
  Edit(QStringLiteral("Project name"), "ProjectName");
  Edit(QStringLiteral("Project version"), "Version");
  Heading(QStringLiteral("Manifest signing"));
  File(QStringLiteral("Certificate path"), "Certificate",
       QStringLiteral("Certificate Files (*.pfx)|*.pfx|All Files|*.*"));
  Edit(QStringLiteral("Certificate password"), "CertPassword")->setEchoMode(QLineEdit::Password);
  // The final true binds the list by its text, so item order does not affect what is stored.
  Items(QStringLiteral("Target processor"), "TargetProcessor",
        {QStringLiteral("msil"), QStringLiteral("x86"), QStringLiteral("ia64"), QStringLiteral("amd64")}, true);
  Items(QStringLiteral("Trust level"), "TrustLevel",
        {QStringLiteral("Internet"), QStringLiteral("Intranet"), QStringLiteral("FullTrust")}, true);
}
