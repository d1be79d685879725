/*
 * Builds a small dialog around an entry line and a multi-line text box and hands back the box's
 * lines as the list of files. Names reach the entry line by typing or through Browse, which turns
 * several picks into comma text. AcceptEntry takes that text apart again and appends the pieces to
 * the box, where they can still be edited. The box is the one store of the result: Files() reads
 * it afresh on each call.
 */
#include "Forms/FileListEditor.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Comma text: items split at commas; a double-quoted item may hold commas, "" stands for a quote.
QStringList SplitCommaText(const QString& text) {
  QStringList items;
  QString item;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // This test must come before the closing-quote test, or a doubled quote would end the item.
      // The input a,"b ""c"", d" gives the two items a and b "c", d.
      if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        item += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        item += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      items << item.trimmed();
      item.clear();
    } else {
      item += c;
    }
  }
  // The last item has no comma after it, so it is added here. Empty text therefore gives one empty
  // item, and "a," gives "a" and an empty one.
  items << item.trimmed();
  return items;
}

}  // namespace

TFileListEditor::TFileListEditor(QWidget* parent, TOrvAction* expander) : QDialog(parent), m_expander(expander) {
  setWindowTitle(QStringLiteral("File List"));
  m_entry = Named(new QLineEdit(this), "txtAddFiles");
  auto* browse = Named(new QToolButton(this), "btnBrowse");
  browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  auto* add = Named(new QToolButton(this), "btnAddFile");
  add->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  add->setToolTip(QStringLiteral("Add File To List"));
  m_files = Named(new QPlainTextEdit(this), "txtFiles");
  m_files->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_files->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_files->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* box = new QDialogButtonBox(this);
  Named(box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "btnOK");
  Named(box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "btnCancel");
  Named(box->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole), "btnHelp");
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse, &QToolButton::clicked, this, &TFileListEditor::Browse);
  connect(add, &QToolButton::clicked, this, &TFileListEditor::AcceptEntry);
  auto* entry = new QHBoxLayout;
  entry->addWidget(m_entry);
  entry->addWidget(browse);
  entry->addWidget(add);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(entry);
  layout->addWidget(m_files, 1);
  layout->addWidget(box);
  resize(460, 340);
}

// Blank lines are kept, and an empty box yields a list with one empty string, so callers must
// expect empty names.
QStringList TFileListEditor::Files() const { return m_files->toPlainText().split(QLatin1Char('\n')); }

void TFileListEditor::Browse() {
  QStringList files;
  if (!OrvBrowseForFiles(this, QStringLiteral("Select Files"), QStringLiteral("All Files (*.*)|*.*"), true, files))
    return;
  if (files.size() == 1) {
    m_entry->setText(files.constFirst());
    return;
  }
  // Several names as comma text, quoting those that hold a comma or blank.
  QStringList quoted;
  // SplitCommaText undoes this quoting: /a/x,y and /b become "/a/x,y",/b and split back into two
  // names.
  for (const QString& file : files)
    quoted << ((file.contains(QLatin1Char(',')) || file.contains(QLatin1Char(' ')) || file.contains(QLatin1Char('"')))
                   ? QLatin1Char('"') + QString(file).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                         QLatin1Char('"')
                   : file);
  m_entry->setText(quoted.join(QLatin1Char(',')));
}

// Without a comma the text is appended as typed, quotes included. The entry line keeps its text
// afterwards.
void TFileListEditor::AcceptEntry() {
  const QString text = m_entry->text();
  const QStringList lines = text.contains(QLatin1Char(',')) ? SplitCommaText(text) : text.split(QLatin1Char('\n'));
  for (const QString& line : lines) m_files->appendPlainText(line);
}
