#pragma once

#include <QMetaType>
#include <QVariant>

// The kinds of variable the actions tell apart, by the number the host gives
// them: a variable with no value yet takes any kind.
enum TOrvVariableType : int {
  vtVariant = 0,
  vtString = 1,
  vtInteger = 2,
  vtBoolean = 3,
  vtDateTime = 4,
  vtFloat = 5,
  vtOther = 6,  // string lists and objects
};

inline TOrvVariableType OrvVariableTypeOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType: return vtVariant;
    case QMetaType::QString: return vtString;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return vtInteger;
    case QMetaType::Bool: return vtBoolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate: return vtDateTime;
    case QMetaType::Double:
    case QMetaType::Float: return vtFloat;
    default: return vtOther;
  }
}
