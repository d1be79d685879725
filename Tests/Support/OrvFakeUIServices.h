#pragma once

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvServiceRegistry.h"

#include <QString>
#include <QStringList>

#include <vector>

// The host's dialogs for page and editor tests: records every request and
// answers with `choice` when `accept` is set. It sits in a registry of its own;
// Attach hands that registry to the widget under test (a page, a dialog), and
// other fakes may be registered beside it in Services().
class TOrvFakeUIServices : public IOrvUIServices {
public:
  struct Call {
    QString kind;  // "file", "directory", "file or directory", "message", "confirm" or "text"
    QString title;
    QString filter;      // file dialogs only
    QString defaultExt;  // file dialogs only
    QString initial;     // the file or folder the dialog starts at; the text of a message or editor
    QStringList variables;  // the text editor only
  };

  TOrvFakeUIServices() { m_services.Register<IOrvUIServices>(this); }
  TOrvFakeUIServices(const TOrvFakeUIServices&) = delete;
  TOrvFakeUIServices& operator=(const TOrvFakeUIServices&) = delete;

  TOrvServiceRegistry& Services() { return m_services; }
  void Attach(QWidget* widget) { OrvSetWidgetServices(widget, &m_services); }

  bool BrowseForFile(QWidget*, const QString& title, const QString& filter, const QString& defaultExt,
                     QString& fileName) override {
    calls.push_back({QStringLiteral("file"), title, filter, defaultExt, fileName});
    if (accept) fileName = choice;
    return accept;
  }
  bool BrowseForDirectory(QWidget*, const QString& title, QString& directory) override {
    calls.push_back({QStringLiteral("directory"), title, {}, {}, directory});
    if (accept) directory = choice;
    return accept;
  }
  bool BrowseForFileOrDirectory(QWidget*, const QString& title, const QString& filter, QString& path) override {
    calls.push_back({QStringLiteral("file or directory"), title, filter, {}, path});
    if (accept) path = choice;
    return accept;
  }
  void ShowMessage(QWidget*, const QString& title, const QString& text) override {
    calls.push_back({QStringLiteral("message"), title, {}, {}, text});
    messages << text;
  }
  bool Confirm(QWidget*, const QString& title, const QString& text) override {
    calls.push_back({QStringLiteral("confirm"), title, {}, {}, text});
    return accept;
  }

  bool EditText(QWidget*, const QString& title, QString& text, const QStringList& variables) override {
    calls.push_back({QStringLiteral("text"), title, {}, {}, text, variables});
    if (accept) text = choice;
    return accept;
  }

  bool accept = true;
  QString choice;
  std::vector<Call> calls;
  QStringList messages;

private:
  TOrvServiceRegistry m_services;
};
