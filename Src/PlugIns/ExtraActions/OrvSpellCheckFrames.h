#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// "Source": the file, file set or text checked.
class TSpellCheckSourceFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSpellCheckSourceFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Source"); }

private:
  QLineEdit* m_edtSourceFile;
  QRadioButton* m_rbTextFile;
  QRadioButton* m_rbFileSet;
  QComboBox* m_cboFileSet;
  QRadioButton* m_rbText;
  QPlainTextEdit* m_memSourceText;
  TOrvAction* m_action = nullptr;  // for the browse's expansion
};

// "Options": words to ignore, what to do with unknown ones, and the ignore rules.
class TSpellCheckOptionsFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSpellCheckOptionsFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Options"); }

private:
  TOrvPageBinder m_binder;
  TOrvAction* m_action = nullptr;  // for the browses' expansion
};

// "Dictionaries": the Hunspell dictionaries and word lists, one path a line.
class TSpellCheckDictionaryFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSpellCheckDictionaryFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Dictionaries"); }

  // Where the next browse starts.
  const QString& LastDictionary() const { return m_lastDic; }

private:
  void Browse();
  void Accept();

  QLineEdit* m_edtCustomDic;
  QPlainTextEdit* m_memo;
  QString m_lastDic;
};
