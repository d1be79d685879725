#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

class QListWidget;

// Demeanor "Excluded Types and Members": the Exclude and RegularExpressions
// lines in one list, each entry remembering its kind.
class TDemeanorExcludeFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDemeanorExcludeFrame(QWidget* parent = nullptr);
  QListWidget* Entries() const { return m_lstEntries; }
  void AddEntry(bool pattern);
  void EditEntry();
  void DeleteEntries();

private:
  // False (with the message) when an entry begins with the text, the edited one included.
  bool Acceptable(const QString& text);
  QListWidget* m_lstEntries;
};
