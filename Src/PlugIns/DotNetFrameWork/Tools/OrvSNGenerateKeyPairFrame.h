/*
 * Adds the validation interface to the ordinary form page, so its host can query the field before
 * accepting it.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

#include <functional>

// Refuses to close while a required field is empty.
class TSNGenerateKeyPairFrame : public TOrvToolFormFrame, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TSNGenerateKeyPairFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Generate Key Pair"); }
  bool ValidatePage(QString& message) override;

private:
  // Returns the error text or an empty string; assigned once in the constructor.
  std::function<QString()> m_problem;
};
