#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QRadioButton;

// An option page of tool locations: a heading over one edit and browse button
// per tool, each bound to a string property of the options object (read
// through its getter, so opening the page runs any detection).
class TOrvToolLocationFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  struct TRow {
    const char* label;     // empty: no label beside the edit
    const char* property;  // the options object's property
    const char* filter;
  };

  QString GetPageName() const override { return m_pageName; }
  void InitPage(IOrvOptionPageOwner*) override {}
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

  QLineEdit* Edit(int row) const { return m_edits.at(row); }
  void Browse(int row);

protected:
  TOrvToolLocationFrame(const QString& pageName, const QString& heading, const QString& dialogTitle,
                        const QList<TRow>& rows, QWidget* parent);
  // Room for a subclass's own controls above the locations.
  QWidget* Top() const { return m_top; }
  // Where a subclass binds its own controls, after the locations.
  TOrvPageBinder& Binder() { return m_binder; }

private:
  QString m_pageName;
  QString m_dialogTitle;
  QList<TRow> m_rows;
  QList<QLineEdit*> m_edits;
  QWidget* m_top;
  TOrvPageBinder m_binder;
};

class TFxCopOptionsFrame : public TOrvToolLocationFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFxCopOptionsFrame(QWidget* parent = nullptr);
};

class TDotfuscatorOptionsFrame : public TOrvToolLocationFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDotfuscatorOptionsFrame(QWidget* parent = nullptr);
};

class TDemeanorOptionsFrame : public TOrvToolLocationFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDemeanorOptionsFrame(QWidget* parent = nullptr);
};

class TSandCastleOptionsFrame : public TOrvToolLocationFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleOptionsFrame(QWidget* parent = nullptr);
};

// The five generations' locations and the default generation.
class TXenoCodeOptionsFrame : public TOrvToolLocationFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TXenoCodeOptionsFrame(QWidget* parent = nullptr);
  QRadioButton* VersionButton(int generation) const { return m_versions.at(generation); }

private:
  QList<QRadioButton*> m_versions;
};
