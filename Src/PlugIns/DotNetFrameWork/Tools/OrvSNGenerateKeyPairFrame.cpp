/*
 * Asks for the key file to create and reports a problem when the field is blank.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenerateKeyPairFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QLineEdit>

TSNGenerateKeyPairFrame::TSNGenerateKeyPairFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  QLineEdit* file = File(QStringLiteral("Output file"), "OutputFile", kKeyFilter);
  m_problem = [file] { return file->text().isEmpty() ? QStringLiteral("Output file cannot be blank") : QString(); };
}

// An empty message means the page is valid; otherwise the message tells the user why.
bool TSNGenerateKeyPairFrame::ValidatePage(QString& message) {
  message = m_problem();
  return message.isEmpty();
}
