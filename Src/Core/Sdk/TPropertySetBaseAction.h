#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/TOrvAction.h"

class TOrvPropertySet;

// An action that works on one property set of the project: finds the set
// named PropertySetName and hands it to DoPropertySetOperation.
class ORVCORE_EXPORT TPropertySetBaseAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString PropertySetName MEMBER m_propertySetName)
public:
  explicit TPropertySetBaseAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  const QString& PropertySetName() const { return m_propertySetName; }
  void SetPropertySetName(const QString& name) { m_propertySetName = name; }

protected:
  virtual bool DoPropertySetOperation(TOrvPropertySet& set) = 0;

private:
  QString m_propertySetName;
};
