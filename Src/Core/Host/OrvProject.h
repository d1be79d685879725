#pragma once

#include "Core/Base/OrvVariables.h"
#include "Core/Host/OrvFileRead.h"
#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvPropertySets.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace pugi {
class xml_document;
}

class TOrvAction;
class TOrvActionService;

// A project: its variables and the tree of actions, read from and written to
// the XML project file.
class ORVHOSTCORE_EXPORT TOrvProject {
public:
  TOrvProject();
  ~TOrvProject();
  TOrvProject(const TOrvProject&) = delete;
  TOrvProject& operator=(const TOrvProject&) = delete;

  // Limits a project file is held to: levels of nested <action> elements, and
  // of XML elements of any kind (properties and objects add a few per action).
  static constexpr int MaxActionDepth = 256;
  static constexpr int MaxElementDepth = 1024;
  // Bytes of a project file.
  static constexpr qint64 MaxFileSize = kOrvMaxProjectFileSize;

  // Replaces the project with the file's, a regular file of at most
  // MaxFileSize bytes (a FIFO or a device is refused, never waited on). On failure *error names the file,
  // the line and what is wrong, and the project is left empty. The file must be well-formed UTF-8 XML of the project
  // format (no document type, no unknown element, nothing twice that is read once). Unknown property names are
  // warnings.
  bool Load(const QString& fileName, const TOrvActionService& actions, QString* error, QStringList* warnings = nullptr);
  bool LoadFromText(const QByteArray& text, const QString& fileName, const TOrvActionService& actions, QString* error,
                    QStringList* warnings = nullptr);
  // Writes atomically (a temporary file renamed into place).
  bool Save(const QString& fileName, QString* error) const;
  QByteArray SaveToText() const;

  const QString& FileName() const { return m_fileName; }
  TOrvVariableStore& Variables() { return m_variables; }
  // The project's file sets: the project-object service of its runs.
  TOrvFileSetList& FileSets() { return m_fileSets; }
  // The project's property sets, which its runs register with their services.
  TOrvPropertySetList& PropertySets() { return m_propertySets; }
  const QList<TOrvAction*>& Actions() const { return m_actions; }
  // The line of the file an action was loaded from, 0 for one added since;
  // Where gives it as "file:line", empty when there is none.
  int LineOf(const TOrvAction& action) const { return m_lines.value(&action, 0); }
  QString Where(const TOrvAction& action) const;
  // The plain texts of every value stored encrypted, for the log to mask.
  QStringList SecretTexts() const;
  static QStringList SecretTexts(const QList<TOrvAction*>& actions);
  // Takes ownership.
  void AddAction(TOrvAction* action);
  void Clear();

private:
  void BuildDocument(pugi::xml_document& doc) const;
  QString m_fileName;
  TOrvVariableStore m_variables;
  TOrvFileSetList m_fileSets;
  TOrvPropertySetList m_propertySets;
  QList<TOrvAction*> m_actions;
  QHash<const TOrvAction*, int> m_lines;
};
