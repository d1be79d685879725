#pragma once

#include "Core/Designer/OrvPropertyEditors.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLocales.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QList>

// The inspector's editors of Build Delphi and of the resource compiler action.

// "[$0C09] English (Australia)".
QString DelphiLocaleText(const TOrvWindowsLocale& locale);

class TDelphiFileNameEdit : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiFileNameEdit(QObject* parent = nullptr);
};

class TDelphiProjectIconEdit : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiProjectIconEdit(QObject* parent = nullptr);
};

// Offers the display names of every generation but C++ Builder 7.
class TDelphiCompilerVersionEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiCompilerVersionEditor(QObject* parent = nullptr);
  QString GetValueText(TOrvAction* action, const QString& propertyName) override;
  void SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) override;
  void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values) override;
};

class TDelphiCompilerLocaleEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiCompilerLocaleEditor(QObject* parent = nullptr);
  QString GetValueText(TOrvAction* action, const QString& propertyName) override;
  void SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) override;
  void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values) override;
};

// Maps an Integer property to the positions of a fixed list of texts.
class TDelphiOrdinalListEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  QString GetValueText(TOrvAction* action, const QString& propertyName) override;
  void SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) override;
  void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values) override;

protected:
  TDelphiOrdinalListEditor(QStringList texts, QObject* parent);

private:
  QStringList m_texts;
};

class TDelphiMapFileEditor : public TDelphiOrdinalListEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiMapFileEditor(QObject* parent = nullptr);
};

class TDelphiLinkerOutputEditor : public TDelphiOrdinalListEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiLinkerOutputEditor(QObject* parent = nullptr);
};

// Opens the path-list editor on a ";"-separated list of folders.
class TDelphiSearchPathEditor : public TOrvDialogPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiSearchPathEditor(QObject* parent = nullptr);
  bool Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) override;
};

class TScriptFileEditor : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TScriptFileEditor(QObject* parent = nullptr);
};

// The resource compiler's generations in the order its page lists them.
class TResourceCompilerVersionEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TResourceCompilerVersionEditor(QObject* parent = nullptr);
  QString GetValueText(TOrvAction* action, const QString& propertyName) override;
  void SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) override;
  void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values) override;
};

// Delphi 3 to 7, Delphi 2005 to 13, then C++ Builder 3 to 6.
QList<TCompilerVersion> ResourceCompilerVersions();
