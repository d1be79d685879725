#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvObjectValues.h"

#include <QList>
#include <QString>

// The per-action values of one project, in NAME.orvstate beside the project
// file: an INI file with a section per object id. Every write takes the INI
// file's lock and reads the file afresh, so two runs of one project lose none
// of each other's values.
class ORVHOSTCORE_EXPORT TOrvObjectValueStore : public IOrvObjectValues {
public:
  // roots: the project's top-level actions, for the ids of actions without a stored one.
  TOrvObjectValueStore(const QString& projectFileName, const QList<TOrvAction*>& roots);

  // Empty for a project that has no file yet.
  const QString& FileName() const { return m_fileName; }
  static QString StateFileFor(const QString& projectFileName);

  QString GetObjectID(const TOrvAction& action) const override;
  bool ReadObjectValue(const QString& objectId, const QString& name, QString& value) override;
  bool WriteObjectValue(const QString& objectId, const QString& name, const QString& value,
                        QString* error = nullptr) override;

private:
  QString m_fileName;
  const QList<TOrvAction*>& m_roots;
};
