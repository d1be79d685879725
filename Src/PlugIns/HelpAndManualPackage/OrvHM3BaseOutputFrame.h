#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class THMOptionsFrame;

// What one output page edits: its texts and, per action, its properties
// (null where the action has none).
struct THMOutputPageInfo {
  const char* pageName;
  const char* defaultExt;
  const char* filter;
  const char* hm3File;
  const char* hm3Options;
  const char* hm4File;
  const char* hm4Options;
  const char* templateFile;  // shown for both actions
  const char* hm4Template;   // shown for the later versions only
  const char* hm4Skin;       // the template edit becomes "Skin File"
};

// The pages of one output each: the output file, the include options and,
// for some outputs, a template or skin file.
class THM3BaseOutputFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  explicit THM3BaseOutputFrame(const THMOutputPageInfo& info, QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QString::fromLatin1(m_info.pageName); }

  void BrowseOutput();
  void BrowseTemplate();

  THMOptionsFrame* Options() const { return m_options; }

private:
  void ShowTemplate(const QString& caption, const QString& value);
  QString ExpandedOrAsIs(const QString& text) const;

  const THMOutputPageInfo& m_info;
  TOrvAction* m_action = nullptr;
  QLineEdit* m_edtOutput;
  THMOptionsFrame* m_options;
  QLabel* m_lblTemplate;
  QLineEdit* m_edtTemplate;
  QToolButton* m_btnTemplate;
  QString m_templateFilter = QStringLiteral("Template Files(*.mnl)|*.mnl");
};

// One class per output, so each can be registered; Info() is also what the inspector's editors use.
class THM3WinHelpOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3WinHelpOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM3HTMLHelpOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3HTMLHelpOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM3MSHelp2OutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3MSHelp2OutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM3BrowserHelpOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3BrowserHelpOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM3PDFOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3PDFOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM3ManualOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3ManualOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM3MMHelpOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3MMHelpOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM6EPubOuputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM6EPubOuputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM7MobiOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM7MobiOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};

class THM7DocxOutputFrame : public THM3BaseOutputFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM7DocxOutputFrame(QWidget* parent = nullptr);
  static const THMOutputPageInfo& Info();
};
