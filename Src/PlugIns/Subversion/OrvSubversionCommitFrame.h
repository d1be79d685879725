/*
 * Lets the user edit a commit and adds the validation interface, which the other action pages
 * here, such as copy, do without.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class QPlainTextEdit;

// Accepts an empty message after a warning.
class TSubversionCommitFrame : public TSubversionBaseActionFrame, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TSubversionCommitFrame(QWidget* parent = nullptr);
  bool ValidatePage(QString& message) override;

private:
  QPlainTextEdit* m_memMessage;
};
