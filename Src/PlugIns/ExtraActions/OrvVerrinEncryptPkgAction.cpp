/*
 * Turns a plain action package into a password-protected one. Validate reports missing settings;
 * Execute then expands the two file names, loads the package into a temporary definition and
 * exports that under the password. Failures on the way are sent as error messages and end in a
 * false result.
 */
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgAction.h"

#include "Core/Sdk/OrvActionPackage.h"

#include <exception>

TOrvVerrinEncryptPkgAction::TOrvVerrinEncryptPkgAction(QObject* parent) : TOrvAction(parent) {}

void TOrvVerrinEncryptPkgAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  // The frame edits the password through its accessor, so the sealed value stays out of the
  // general property list.
  list << QStringLiteral("PWDCookie") << QStringLiteral("PackageVersion");
}

bool TOrvVerrinEncryptPkgAction::Validate() {
  bool ok = true;
  // Notes an error and carries on, so a single pass reports all the empty settings together.
  const auto check = [&](bool missing, const char* property, const char* message) {
    if (!missing) return;
    AddError(QString::fromLatin1(property), QString::fromLatin1(message));
    ok = false;
  };
  check(m_actionPackageFile.isEmpty(), "ActionPackageFile", "ActionPackageFile has not been set");
  check(m_pwdCookie.isEmpty(), "Password", "Password has not been set");
  check(m_outputEncryptedFile.isEmpty(), "OutputEncryptedFile", "OutputEncryptedFile has not been set");
  return ok;
}

bool TOrvVerrinEncryptPkgAction::Execute() {
  QString package;
  QString output;
  if (!TryExpandExpression(QStringLiteral("ActionPackageFile"), m_actionPackageFile, true, package) ||
      !TryExpandExpression(QStringLiteral("OutputFile"), m_outputEncryptedFile, true, output))
    return false;
  const std::unique_ptr<IOrvUserActionPackageDef> definition = TCustomActionPackageDef::NewActionPackageDef({});
  // The version is set before loading, so the definition already has it when the package is read
  // and exported.
  definition->SetFormatVersion(m_packageVersion);
  QString error;
  if (!definition->LoadPackageFile(package, error, 0, 0)) {
    SendMessage(QStringLiteral("Error loading action package: ") + package + QStringLiteral("\r\n") + error, stError);
    return false;
  }
  try {
    // The password is passed as stored, without the expression expansion the two file names get.
    ExportActionPackage(*definition, m_pwdCookie, output, m_encryptForBrindle);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error: ") + e.Message(), stError);
    return false;
  } catch (const std::exception& e) {
    SendMessage(QStringLiteral("Error: ") + QString::fromLocal8Bit(e.what()), stError);
    return false;
  }
  SendMessage(QStringLiteral("ActionPackage encrypted to: ") + output, stSuccess);
  return true;
}
