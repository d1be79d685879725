#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// XenoCode "Settings": the generation and the files; the configuration's label
// and the dialogs' filters follow the generation chosen.
class TXenoCodeFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TXenoCodeFrame(QWidget* parent = nullptr);
  int Generation() const;
  QLabel* ConfigLabel() const { return m_lblConfig; }
  QRadioButton* VersionButton(int generation) const { return m_versions.at(generation); }
  void BrowseConfig();
  void BrowseOutput();
  void BrowseMap();

private:
  void UpdateLabel();
  QString Expanded(const QString& text) const;

  QList<QRadioButton*> m_versions;
  QLabel* m_lblConfig;
  QLineEdit* m_edtConfig;
  QLineEdit* m_edtOutput;
  QLineEdit* m_edtMap;
};
