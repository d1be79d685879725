#pragma once

#include <QString>
#include <QStringList>

class IXPForwardIterator {
public:
  virtual ~IXPForwardIterator() = default;
  // Before the first item.
  virtual void Start() = 0;
  // True and the next item while there is one.
  virtual bool Next(QString& item) = 0;
};

class IXPReverseIterator {
public:
  virtual ~IXPReverseIterator() = default;
  // After the last item.
  virtual void End() = 0;
  virtual bool Previous(QString& item) = 0;
};

class IXPDualIterator : public IXPForwardIterator, public IXPReverseIterator {};

// A string list with a cursor over it.
class IXPStrings : public IXPDualIterator {
public:
  virtual QStringList& Strings() = 0;
  virtual const QStringList& Strings() const = 0;
};
