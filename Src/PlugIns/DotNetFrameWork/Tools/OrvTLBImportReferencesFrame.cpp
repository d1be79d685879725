/*
 * Maintains the reference assemblies for a type library import as lines of text, which can be
 * typed directly or added through the entry row.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportReferencesFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TTLBImportReferencesFrame::TTLBImportReferencesFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Check(QStringLiteral("Only use assemblies specified here"), "StrictRef");
  QPlainTextEdit* memo = Memo(QString(), "References");
  // This field is unbound, a staging place only: a path reaches the action once Add has moved it
  // into the memo.
  auto* entry = new QLineEdit(this);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  auto* add = new QPushButton(QStringLiteral("Add"), this);
  auto* row = new QHBoxLayout;
  row->addWidget(entry, 1);
  row->addWidget(browse);
  row->addWidget(add);
  AddRow(row);
  connect(browse, &QPushButton::clicked, this, [this, entry] { GetFile(Current(), entry, kAssemblyFilter); });
  // Appending puts the path on its own line after the existing text.
  connect(add, &QPushButton::clicked, this, [memo, entry] {
    memo->appendPlainText(entry->text());
    entry->clear();
  });
}
