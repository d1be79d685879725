/*
 * Declares the directory creation page: the base frame's fields plus a check box that switches the
 * work folder field off when ticked.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class QCheckBox;
class TOrvAction;

class TSubversionMkDirFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionMkDirFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

private:
  void ApplyServerSideDir();
  QCheckBox* m_chkServerSideDir;
};
