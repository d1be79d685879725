/*
 * Shows a dialog that lists code pages and gives back the number of the chosen one. CodePageLines
 * writes each line as number and name, and CodePage reads the number back from that text, so the
 * two must agree on the format.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCodePageForm.h"

#include "Core/Base/OrvTextCodec.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace OrvCompilerPages;

QStringList TCodePageForm::CodePageLines() {
  // The code pages a Windows system lists, as far as the host's codec decodes them.
  static const int candidates[] = {37,    437,   500,   708,   720,   737,   775,   850,   852,   855,   857,   858,
                                   860,   861,   862,   863,   864,   865,   866,   869,   870,   874,   875,   932,
                                   936,   949,   950,   1026,  1047,  1200,  1201,  1250,  1251,  1252,  1253,  1254,
                                   1255,  1256,  1257,  1258,  10000, 20127, 20866, 21866, 28591, 28592, 28593, 28594,
                                   28595, 28596, 28597, 28598, 28599, 28603, 28605, 51932, 51949, 65001};
  QStringList lines;
  for (int cp : candidates) {
    // An empty name means the codec does not know the code page, so it gets no line.
    const QByteArray name = OrvCodePageEncoding(cp);
    // The number has to stand first with a space after it, because CodePage() reads up to the
    // first space.
    if (!name.isEmpty()) lines << QString::number(cp) + QStringLiteral(" - ") + QString::fromLatin1(name);
  }
  return lines;
}

TCodePageForm::TCodePageForm(QWidget* parent) : QDialog(parent), m_list(Named(new QListWidget(this), "lstCodePages")) {
  setWindowTitle(QStringLiteral("Choose a Code page"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Available code pages"), this));
  layout->addWidget(m_list);
  m_list->addItems(CodePageLines());
  layout->addWidget(OkCancel(this));
}

int TCodePageForm::CodePage() const {
  const QListWidgetItem* item = m_list->currentItem();
  // A line starting "1252 - " is cut at its first space and gives 1252; with no current line the
  // result is 0.
  return item ? item->text().section(u' ', 0, 0).toInt() : 0;
}

void TCodePageForm::accept() {
  // Returning without the base call keeps the dialog open, so an accepted dialog has a current
  // line for CodePage() to read.
  if (!m_list->currentItem()) {
    OrvUIServices(this).ShowMessage(this, windowTitle(), QStringLiteral("Please select a code page."));
    return;
  }
  QDialog::accept();
}
