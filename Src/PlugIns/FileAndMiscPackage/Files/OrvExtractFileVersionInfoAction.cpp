/*
 * Reads the version resource of a file and copies chosen fields into project variables. Each
 * configured line is split at its first "=" into a field name and a target variable. Execute
 * checks the variables and the file, reads the resource and resolves every line into a list of
 * values in the same order; the variables are set only after that. Two switches decide whether a
 * missing field or a missing resource ends the run or leaves empty values.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvVersionResource.h"
#include "Core/Sdk/OrvRegularExpression.h"

#include <QFileInfo>

TOrvExtractFileVerInfoAction::TOrvExtractFileVerInfoAction(QObject* parent) : TOrvAction(parent) {}

QString TOrvExtractFileVerInfoAction::PairName(const QString& line) {
  // Only the first "=" splits: "FileVersion=ver" has it at index 11 and gives "FileVersion" and
  // "ver", while "A=B=C" gives "A" and "B=C".
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? line : line.left(eq);
}

QString TOrvExtractFileVerInfoAction::PairVariable(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.mid(eq + 1);
}

QString TOrvExtractFileVerInfoAction::ResolveName(const QString& name, const TVersionRec& record,
                                                  const TOrvVersionInfo& info) {
  // Pointers avoid copying eleven strings per lookup; they stay valid because the record outlives
  // this call.
  const std::pair<const char*, const QString*> exact[] = {
      {"FileVersion", &record.fileVersion},
      {"ProductVersion", &record.productVersion},
      {"CompanyName", &record.companyName},
      {"ProductName", &record.productName},
      {"FileDescription", &record.fileDescription},
      {"LegalCopyright", &record.legalCopyright},
      {"LegalTrademarks", &record.legalTrademarks},
      {"InternalName", &record.internalName},
      {"OriginalFilename", &record.originalFilename},
      {"Comments", &record.comments},
      {"Signature", &record.signature},
  };
  for (const auto& [key, value] : exact)
    if (name == QLatin1String(key)) return *value;
  // Loose spellings ("File Version", "product version") after the exact names; the
  // patterns ignore case, as the names the dialog offers need.
  static const QRegularExpression fileVersion =
      RegEx::NewRegularExpression(QStringLiteral("file\\s*version"), RegEx::roIgnoreCase);
  static const QRegularExpression productVersion =
      RegEx::NewRegularExpression(QStringLiteral("product\\s*version"), RegEx::roIgnoreCase);
  if (fileVersion.match(name).hasMatch()) return record.fileVersion;
  if (productVersion.match(name).hasMatch()) return record.productVersion;
  // Other names are looked up in the resource as they are written.
  return info.StringValue(name);
}

std::optional<QStringList> TOrvExtractFileVerInfoAction::ResolveAll(const TVersionRec& record,
                                                                    const TOrvVersionInfo& info) {
  QStringList values;
  bool complete = true;
  // The loop goes on after a missing field, so the log names every gap in one run.
  for (const QString& line : m_verInfoList) {
    const QString name = PairName(line);
    const QString value = ResolveName(name, record, info);
    if (!value.isEmpty()) {
      SendMessage(name + QStringLiteral(" is ") + value);
    } else {
      complete = false;
      SendMessage(QStringLiteral("Version Information ") + name + QStringLiteral(" not found"),
                  m_ignoreIfNotFound ? stWarning : stError);
    }
    // Added even when empty: Execute pairs values and lines by index, and a skipped entry would
    // shift the later values to the wrong variables.
    values << value;
  }
  // With m_ignoreIfNotFound set, a missing field comes back as an empty value, so its variable is
  // cleared instead of keeping its old content.
  if (!complete && !m_ignoreIfNotFound) return std::nullopt;
  return values;
}

bool TOrvExtractFileVerInfoAction::Execute() {
  QString file;
  if (!TryExpandExpression(QStringLiteral("Filename"), m_fileName, true, file)) return false;
  // Every target is checked before the file is read, so an undefined variable in the last line
  // stops the run before the first one is set.
  for (const QString& line : m_verInfoList) {
    const QString variable = PairVariable(line);
    if (!IsVariableDefined(variable)) {
      SendMessage(QStringLiteral("Variable : ") + variable + QStringLiteral(" - is not defined"), stError);
      return false;
    }
  }
  if (!TOrvPathInfo(file).IsFile()) {
    SendMessage(QStringLiteral("File ") + file + QStringLiteral(" does not exist"), stError);
    return false;
  }
  // An empty list passes the loop above without a check, so it needs its own test.
  if (m_verInfoList.isEmpty()) {
    SendMessage(QStringLiteral("No version info fields configured"), stError);
    return false;
  }
  SendMessage(QStringLiteral("Getting file version information for ") + file);

  const TOrvVersionInfo info = TOrvVersionInfo::ReadFile(file);
  // The switch only chooses what is logged and how severe it is. Whether the run goes on is
  // decided below by HasVersionResource and m_ignoreVerBlockMissing.
  switch (info.Status()) {
    case TOrvVersionInfo::vsOk: break;
    case TOrvVersionInfo::vsNotPE:
    case TOrvVersionInfo::vsNoVersionResource:
      SendMessage(info.ErrorText(), m_ignoreVerBlockMissing ? stWarning : stError);
      break;
    case TOrvVersionInfo::vsCannotOpen:
    case TOrvVersionInfo::vsMalformed:
      // A file the reader cannot follow counts as one without a resource.
      SendMessage(QStringLiteral("GetFileVersionInfo failed : ") + info.ErrorText(), stError);
      break;
  }

  QStringList values;
  if (!info.HasVersionResource()) {
    if (!m_ignoreVerBlockMissing) {
      SendMessage(QStringLiteral("Getting file version information failed"), stError);
      return false;
    }
    // One empty value per line keeps the list as long as m_verInfoList, which the indexing below
    // relies on, and clears the target variables.
    for (qsizetype i = 0; i < m_verInfoList.size(); ++i) values << QString();
  } else {
    // A failed resolution returns before any variable is touched.
    const std::optional<QStringList> resolved = ResolveAll(info.Record(), info);
    if (!resolved) {
      SendMessage(QStringLiteral("Getting file version information failed"), stError);
      return false;
    }
    values = *resolved;
  }
  // SetVariable logs its own error for a read-only variable; the action then fails.
  for (qsizetype i = 0; i < m_verInfoList.size(); ++i)
    if (!SetVariable(PairVariable(m_verInfoList[i]), values[i])) return false;
  SendMessage(QStringLiteral("Version information successfully retrieved"), stSuccess);
  return true;
}

bool TOrvExtractFileVerInfoAction::Validate() {
  if (m_fileName.isEmpty()) AddError(QStringLiteral("File Name"), QStringLiteral("Filename has not been set"));
  return TOrvAction::Validate();
}

QString TOrvExtractFileVerInfoAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [") + m_fileName + QStringLiteral("]");
}

void TOrvExtractFileVerInfoAction::RenameVariableReference(const QStringList& renames) {
  // Each pair is renamed once, so "A=B" and "B=C" do not carry A on to C.
  for (QString& line : m_verInfoList) {
    // Without an "=" the line names no variable, and rewriting it would add one.
    if (!line.contains(u'=')) continue;
    for (const QString& rename : renames) {
      // A rename reads "Old=New", so the same splitters serve for it. "FileVersion=ver" with the
      // rename "VER=appVer" becomes "FileVersion=appVer"; the field name stays as it was.
      if (PairVariable(line).compare(PairName(rename), Qt::CaseInsensitive) != 0) continue;
      line = PairName(line) + u'=' + PairVariable(rename);
      break;
    }
  }
}

const TOrvPropertyTable& TOrvExtractFileVerInfoAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"FileName", "Filename", "The name of the file to query for version information"},
      {"VerInfoList", "Version Info List", "Name=Value pairs of the information to retrieve and the variable to set"},
      {"IgnoreIfNotFound", "Ignore If Not Found",
       "Set to true to ignore any version information names that aren't found in the file."},
  };
  return table;
}

void TOrvExtractFileVerInfoAction::GetPropertyHelp(QStringList& list) {
  // The inherited entries go in first and this action's own rows follow.
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvExtractFileVerInfoAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}
