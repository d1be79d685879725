/*
 * Declares the options page: the public methods change the watermark list, and the buttons' state
 * is derived from that list.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

class QListWidget;
class QPushButton;

// XenoCode options: preset, pass phrase, switches and up to three watermarks.
class TXenoCodeOptFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TXenoCodeOptFrame(QWidget* parent = nullptr);
  void AddWatermark();
  void EditWatermark();
  void DeleteWatermarks();
  QListWidget* Watermarks() const { return m_lstWatermarks; }
  QPushButton* AddButton() const { return m_btnAdd; }

private:
  void UpdateButtons();

  // Qt's parent widgets own these; the page only keeps pointers.
  QListWidget* m_lstWatermarks;
  QPushButton* m_btnAdd;
  QPushButton* m_btnEdit;
  QPushButton* m_btnDelete;
};
