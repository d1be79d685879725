/*
 * Edits an ordered list of repository URLs kept as one text. SetURLs splits the text into entries
 * for the base list dialog, and GetURLs joins them again; the entry field's button opens the
 * single-URL builder. EntryChanged parses the entry field through m_url, and EntryAcceptable
 * reports the outcome.
 */
#include "PlugIns/Subversion/OrvSubversionRepositoryDialog.h"

#include "Forms/OrvDialogRunner.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryBuilder.h"
#include "PlugIns/Subversion/XPTokens.h"

#include <QToolButton>

TSubversionRepositoryDialog::TSubversionRepositoryDialog(QWidget* owner)
    : TSvnListDialog(owner, QStringLiteral("Subversion URL Dialog"), QStringLiteral(" URL list builder "),
                     QStringLiteral("Ordered list of URLs"), false),
      m_url(CreateOrvSubversionURL()) {
  connect(m_entry->Button(), &QToolButton::clicked, this, [this] {
    // A copy, because the builder empties its argument on Cancel.
    QString url = m_entry->text();
    if (GetSubversionURL(this, m_action, url)) m_entry->setText(url);
  });
}

void TSubversionRepositoryDialog::SetURLs(const QString& text) {
  QStringList entries;
  TXPDelimTokenList tokens(QString(), kQuote, kBlank);
  for (const QString& item : LineItems(text)) {
    QString entry = tokens.IsDelimited(item) ? tokens.UnDelimit(item) : item;
    // Takes off a quote left at either end, so an entry with an unpaired quote loads without it.
    if (entry.startsWith(kQuote)) entry.remove(0, 1);
    if (entry.endsWith(kQuote)) entry.chop(1);
    entries << entry;
  }
  SetEntries(entries);
}

QString TSubversionRepositoryDialog::GetURLs() const {
  TXPDelimTokenList tokens(QString(), kQuote, kBlank);
  QStringList items;
  // Only an entry that contains a blank is quoted, because the blank also separates the items.
  for (const QString& entry : Entries()) items << (entry.contains(kBlank) ? tokens.Delimit(entry) : entry);
  return items.join(kBlank);
}

void TSubversionRepositoryDialog::EntryChanged() {
  const QString text = m_entry->text();
  m_url->SetURL(text);
  m_validURL = m_url->IsValid();
  m_entry->Button()->setEnabled(!OrvStringContainsVariable(text));
}

bool GetSubversionURLs(QWidget* owner, TOrvAction* action, QString& urls) {
  TSubversionRepositoryDialog dialog(owner);
  dialog.SetURLs(urls);
  dialog.SetAction(action);
  dialog.FormShow();
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    urls.clear();
    return false;
  }
  urls = dialog.GetURLs();
  return true;
}
