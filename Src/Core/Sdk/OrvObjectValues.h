#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QString>

class TOrvAction;

// Values a project keeps per action between runs (the last time an action
// ran, say): named texts under the action's object id, kept outside the
// project file, which a build never rewrites. The host registers its store in
// the service registry of a run, and of the designer's dialogs.
class ORVCORE_EXPORT IOrvObjectValues {
public:
  virtual ~IOrvObjectValues() = default;
  // The action's id in the project: its stored id, else its place in the
  // tree with its type id.
  virtual QString GetObjectID(const TOrvAction& action) const = 0;
  // False when nothing is stored under the pair (or it cannot be read).
  virtual bool ReadObjectValue(const QString& objectId, const QString& name, QString& value) = 0;
  // False with *error naming the store when the value could not be kept.
  virtual bool WriteObjectValue(const QString& objectId, const QString& name, const QString& value,
                                QString* error = nullptr) = 0;
};
