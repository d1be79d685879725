/*
 * Declares the editors that the design-time registration ties to the file properties of the two
 * help actions. They differ only in what their constructors set, so picking a class is picking an
 * extension, a filter and a title.
 */
#pragma once

#include "Core/Designer/OrvPropertyEditors.h"

struct THMOutputPageInfo;

// The inspector's file-name editors of the help-authoring actions. The output
// editors take their extension and filter from the output page of their kind,
// so page and editor always agree.

class THM3ProjectFileNameEdit : public TFileNameEdit {
  Q_OBJECT
public:
  // Q_INVOKABLE lets an editor be created from its meta-object alone, which is the form in which
  // the registration names it. The same holds for the other constructors here.
  Q_INVOKABLE explicit THM3ProjectFileNameEdit(QObject* parent = nullptr);
};

class THM4ProjectFileNameEdit : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM4ProjectFileNameEdit(QObject* parent = nullptr);
};

// Base of the other output-file editors as well as the WinHelp one: they inherit its title and
// TakeFrom, so a change to its constructor reaches all of them.
class THM3WinHelpFileNameEdit : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3WinHelpFileNameEdit(QObject* parent = nullptr);

protected:
  void TakeFrom(const THMOutputPageInfo& info);
};

class THM3HTMLHelpFileNameEdit : public THM3WinHelpFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3HTMLHelpFileNameEdit(QObject* parent = nullptr);
};

class THM3MSHelp2FileNameEdit : public THM3WinHelpFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3MSHelp2FileNameEdit(QObject* parent = nullptr);
};

// This output is a folder and not a file, so the class stands outside the WinHelp family and has
// no extension or filter to take.
class THM3BrowserHelpFileNameEdit : public TSelectDirectoryEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3BrowserHelpFileNameEdit(QObject* parent = nullptr);
};

class THM3PDFFileNameEdit : public THM3WinHelpFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3PDFFileNameEdit(QObject* parent = nullptr);
};

class THM3RTFFileNameEdit : public THM3WinHelpFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3RTFFileNameEdit(QObject* parent = nullptr);
};

class THM3MMHelpFileNameEdit : public THM3WinHelpFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3MMHelpFileNameEdit(QObject* parent = nullptr);
};

class THM3PDFTemplateFileNameEdit : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3PDFTemplateFileNameEdit(QObject* parent = nullptr);
};

class THM3LogFileNameEdit : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit THM3LogFileNameEdit(QObject* parent = nullptr);
};
