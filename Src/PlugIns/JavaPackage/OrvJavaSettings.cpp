/*
 * Turns the Jikes and Borland compiler settings into command line text and copies settings objects
 * through their Qt properties. A field therefore survives Clone only if it is declared as a
 * stored, writable property.
 */
#include "PlugIns/JavaPackage/OrvBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/OrvJikesCompiler.h"

#include <QMetaProperty>

namespace {

// A new object of the settings' own class with every stored property copied.
template <class T>
TOrvJavaCompilerSettings* CloneSettings(const T& from) {
  auto* copy = new T();
  const QMetaObject& meta = T::staticMetaObject;
  // Starting at QObject's property count skips objectName but still includes properties declared
  // in classes between QObject and T.
  for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    if (p.isStored() && p.isWritable()) p.write(copy, p.read(&from));
  }
  return copy;
}

}  // namespace

// Each piece brings its own leading space, so default settings give an empty string and the result
// can be appended to a command directly. Pedantic with a KeyWordMap of " a=b " gives " +Ka=b +P".
QString TOrvJikesCompilerSettings::GetCommandLine() const {
  QString line;
  const auto flag = [&line](bool on, const char* text) {
    if (on) line += QLatin1String(text);
  };
  flag(m_noLineNumberTable, " -O");
  flag(m_incrementalMode, " ++");
  flag(m_noByteCodeCompiler, " +B");
  flag(m_emacErrorReporting, " +D");
  if (!m_dependancyReportFile.trimmed().isEmpty()) line += QStringLiteral(" +DR=") + m_dependancyReportFile.trimmed();
  flag(m_listErrorsInEmacsFormat, " +E");
  flag(m_fullDependancyNoZip, " +F");
  if (!m_keyWordMap.trimmed().isEmpty()) line += QStringLiteral(" +K") + m_keyWordMap.trimmed();
  flag(m_generateMakeFileDependancies, " +M");
  flag(m_pedantic, " +P");
  flag(m_fullDependancyInclZip, " +U");
  flag(m_cautionsAsErrors, " +Z");
  flag(m_doNotDiscardComments, " +c");
  return line;
}

TOrvJavaCompilerSettings* TOrvJikesCompilerSettings::Clone() const { return CloneSettings(*this); }

QString TOrvBorlandJavaCompilerSettings::GetCommandLine() const {
  QString line;
  if (!m_exclude.trimmed().isEmpty()) line += QStringLiteral(" -exclude ") + m_exclude.trimmed();
  if (m_quiet) line += QStringLiteral(" -quiet");
  if (m_obfuscate) line += QStringLiteral(" -obfuscate");
  return line;
}

TOrvJavaCompilerSettings* TOrvBorlandJavaCompilerSettings::Clone() const { return CloneSettings(*this); }
