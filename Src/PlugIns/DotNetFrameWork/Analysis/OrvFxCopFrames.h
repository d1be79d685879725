#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

#include <functional>

class QMenu;
class QPlainTextEdit;

// A list of one FxCop comma-text setting with "Edit..." and "Delete"; an item
// is added only when it is not listed yet.
class TFxCopList : public QWidget {
  Q_OBJECT
public:
  TFxCopList(const QString& caption, bool sorted, QWidget* parent);
  QListWidget* List() const { return m_list; }
  QPushButton* AddButton() const { return m_add; }
  // Adds and selects the item; false when it was listed already.
  bool AddItem(const QString& item);
  void EditSelected();
  void DeleteSelected();
  QStringList Items() const;
  void SetItems(const QStringList& items);
  // "Add" opening a menu under the button, or running one routine.
  QMenu* AddMenu();
  void OnAdd(std::function<void()> add);

private:
  QListWidget* m_list;
  QPushButton* m_add;
};

// The FxCop pages share the lists and their "Add" menus.
class TFxCopPage : public TOrvAnalysisPage {
  Q_OBJECT
protected:
  using TOrvAnalysisPage::TOrvAnalysisPage;
  TFxCopList* List(QLayout* layout, const QString& caption, const char* property, bool sorted = false);
  // "Files...", "Folder..." and "Other..." entries.
  void AddFileEntries(TFxCopList* list, const QString& filter, const QString& folderTitle,
                      const QString& otherTitle, const QString& otherPrompt);
};

// A page of lists: an item's hint is its text with "$(FxCopDir)" put in, so the
// folder it stands for shows.
class TFxCopListPage : public TFxCopPage, public IPropertyPageGetHint {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageGetHint)
public:
  void OnShowHint(QString& hintText) override;

protected:
  using TFxCopPage::TFxCopPage;
};

class TFrameFxCopTargets : public TFxCopListPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFrameFxCopTargets(QWidget* parent = nullptr);
  TFxCopList* Targets() const { return m_targets; }

private:
  TFxCopList* m_targets;
};

class TFrameFxCopRules : public TFxCopListPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFrameFxCopRules(QWidget* parent = nullptr);
  TFxCopList* Rules() const { return m_rules; }

private:
  TFxCopList* m_rules;
};

class TFrameFxCopOptions : public TFxCopPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFrameFxCopOptions(QWidget* parent = nullptr);
  static QStringList Cultures();
};

class TFrameFxCopTypesAndMembers : public TFxCopListPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFrameFxCopTypesAndMembers(QWidget* parent = nullptr);
  TFxCopList* Types() const { return m_types; }

private:
  TFxCopList* m_types;
};

class TFrameFxCopAdditional : public TFxCopListPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFrameFxCopAdditional(QWidget* parent = nullptr);
  TFxCopList* Directories() const { return m_directories; }
  TFxCopList* Imports() const { return m_imports; }

private:
  TFxCopList* m_directories;
  TFxCopList* m_imports;
};
