#pragma once

#include "PlugIns/Subversion/OrvSubversionListDialog.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <memory>

class TOrvAction;

class TSubversionRepositoryDialog : public TSvnListDialog {
  Q_OBJECT
public:
  explicit TSubversionRepositoryDialog(QWidget* owner = nullptr);
  void SetURLs(const QString& text);
  QString GetURLs() const;
  void SetAction(TOrvAction* action) { m_action = action; }

protected:
  bool EntryAcceptable() const override { return m_validURL; }
  void EntryChanged() override;

private:
  std::shared_ptr<IOrvSubversionURL> m_url;
  TOrvAction* m_action = nullptr;
  bool m_validURL = false;
};

// Shows the dialog; True for OK. On Cancel the text is emptied: callers keep their edit unchanged then.
bool GetSubversionURLs(QWidget* owner, TOrvAction* action, QString& urls);
