/*
 * Collects image paths as graft points and has genisoimage build a UDF image from them.
 * AddDirectory, AddFile and SetBootImage only queue lines in m_grafts; nothing is built until
 * Finish writes them to a list, runs the program and opens the result. Read and TotalBlocks are of
 * use only after a successful Finish. A line break in a path throws EFailAction, while other
 * failures come back as a return value with an optional text.
 */
#include "PlugIns/CDBurner2/OrvGenIsoImage.h"

#include "Core/Platform/OrvSystemError.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* kBootName = "orvboot.img";
constexpr const char* kCatalogName = "orvboot.cat";

// genisoimage's path list has escapes for "=" and "\" only: a line feed would end the line
// and start a graft point of its own (a name "etc" LF "." grafts the machine's /etc).
void RefuseLineBreak(const QString& path) {
  if (!path.contains(u'\n')) return;
  QString shown = path;
  shown.replace(u'\n', QStringLiteral("\\n"));
  throw EFailAction(QStringLiteral("the name %1 holds a line break, which a UDF image cannot be given").arg(shown));
}

}  // namespace

TOrvGenIsoImage::TOrvGenIsoImage(TOrvAction* action) : m_action(action) {}

// Gives one spelling per path so that m_paths can spot duplicates: "a\\b/" and "/a/b" both become
// "/a/b", and an empty path becomes "/". Dot segments are not resolved.
QString TOrvGenIsoImage::ImagePath(const QString& imagePath) {
  QString p = imagePath;
  p.replace(u'\\', u'/');
  const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
  return u'/' + parts.join(u'/');
}

QString TOrvGenIsoImage::GraftPoint(const QString& imagePath, const QString& source) {
  const auto escape = [](QString text) {
    // Backslashes go first: in the other order "a=b" would become "a\=b" and then "a\\=b", with
    // the equals sign no longer escaped.
    text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    text.replace(QStringLiteral("="), QStringLiteral("\\="));
    return text;
  };
  return escape(imagePath) + u'=' + escape(source);
}

IOrvIsoImage::TAddResult TOrvGenIsoImage::AddDirectory(const QString& imagePath, QString*) {
  const QString path = ImagePath(imagePath);
  RefuseLineBreak(path);
  // The root is reported as a duplicate, and no error text is set. Files and directories share
  // m_paths, so neither can take the other's path.
  if (path == QLatin1String("/") || m_paths.contains(path)) return arDuplicate;
  m_paths.insert(path);
  // An empty folder of our own stands for the directory, so that an empty one is kept too.
  const QString empty = m_work.filePath(QStringLiteral("empty"));
  QDir().mkpath(empty);
  m_grafts << GraftPoint(path + u'/', empty);
  return arAdded;
}

IOrvIsoImage::TAddResult TOrvGenIsoImage::AddFile(const QString& imageDir, const QString& sourceFile, QString* error) {
  const QFileInfo info(sourceFile);
  QString path = ImagePath(imageDir);
  // The root already ends in a slash: "/" gives "/a.txt" and "/docs" gives "/docs/a.txt". A
  // doubled slash would slip past the duplicate check.
  path = (path == QLatin1String("/") ? path : path + u'/') + info.fileName();
  RefuseLineBreak(path);
  // The source needs its own check, since a folder above the file may hold the line break. Both
  // checks run before m_paths changes.
  RefuseLineBreak(info.absoluteFilePath());
  if (m_paths.contains(path)) {
    if (error) *error = QStringLiteral("Node with same name already exists");
    return arDuplicate;
  }
  m_paths.insert(path);
  m_grafts << GraftPoint(path, info.absoluteFilePath());
  return arAdded;
}

bool TOrvGenIsoImage::SetBootImage(const QString& bootFile, QString* error) {
  QFile probe(bootFile);
  if (!probe.open(QIODevice::ReadOnly)) {
    if (error) *error = probe.errorString();
    return false;
  }
  m_bootFile = QFileInfo(bootFile).absoluteFilePath();
  RefuseLineBreak(m_bootFile);
  // The file is grafted under a fixed name whatever its own is, because Finish passes that name to
  // -b.
  m_grafts << GraftPoint(QStringLiteral("/") + QLatin1String(kBootName), m_bootFile);
  return true;
}

bool TOrvGenIsoImage::ImportSession(IOrvDiscDrive&, QString* error) {
  if (error) *error = QStringLiteral("a UDF image cannot start from a disc's previous session");
  return false;
}

bool TOrvGenIsoImage::Finish(bool, int startBlock, QString* error) {
  const auto fail = [error](const QString& text) {
    if (error) *error = text;
    return false;
  };
  if (startBlock > 0) return fail(QStringLiteral("a UDF image cannot be appended to a disc"));
  if (!m_work.isValid()) return fail(QStringLiteral("no temporary folder for the image"));
  const QString list = m_work.filePath(QStringLiteral("paths.lst"));
  QFile out(list);
  if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
  QByteArray text;
  for (const QString& graft : m_grafts) text += graft.toUtf8() + '\n';
  // A cut list would be an image without the files past the cut.
  QString why;
  // This writes to the handle directly, past QFile's buffer, so nothing may be written through the
  // QFile itself before it.
  if (!TOrvSystemError::WriteAll(out.handle(), text.constData(), text.size(), &why))
    return fail(QStringLiteral("the path list could not be written: ") + why);
  out.close();
  // The image lives in m_work and is deleted with this object, so the path from ImageFile must not
  // outlive it.
  m_output = m_work.filePath(QStringLiteral("image.iso"));
  // Assigning, not appending, drops the arguments of an earlier Finish.
  m_arguments = {QStringLiteral("-quiet"), QStringLiteral("-udf"), QStringLiteral("-iso-level"), QStringLiteral("2"),
                 QStringLiteral("-input-charset"), QStringLiteral("utf-8")};
  if (m_systems & 2) m_arguments << QStringLiteral("-J") << QStringLiteral("-joliet-long");
  if (!m_label.isEmpty()) m_arguments << QStringLiteral("-V") << m_label;
  if (!m_bootFile.isEmpty()) {
    // The boot file and the catalog are in the image but in no tree.
    m_arguments << QStringLiteral("-b") << QLatin1String(kBootName) << QStringLiteral("-no-emul-boot")
                << QStringLiteral("-c") << QLatin1String(kCatalogName);
    for (const char* name : {kBootName, kCatalogName}) {
      m_arguments << QStringLiteral("-hide") << QLatin1String(name);
      // -hide-joliet alone would make genisoimage write a Joliet tree.
      if (m_systems & 2) m_arguments << QStringLiteral("-hide-joliet") << QLatin1String(name);
    }
  }
  m_arguments << QStringLiteral("-o") << m_output << QStringLiteral("-graft-points") << QStringLiteral("-path-list")
              << list;
  // Every argument quoted, a label already in quotes too: it must stay one argument.
  QStringList quoted;
  for (const QString& a : m_arguments) quoted << DoubleQuoteString(a, false);
  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(QStringLiteral("genisoimage"));
  process->SetParameters(quoted.join(u' '));
  process->SetRedirectStdErr(true);
  if (m_action) process->SetAbortEvent(m_action->CancelFlag());
  QStringList lines;
  quint32 code = 0;
  try {
    code = process->ExecuteAndCapture(lines);
  } catch (const EFailAction& e) {
    return fail(QStringLiteral("genisoimage could not be started: ") + e.Message());
  }
  // The program's output is put in last, so a "%1" inside it is not taken for a placeholder.
  if (code != 0) return fail(QStringLiteral("genisoimage failed (exit code %1): %2").arg(code).arg(lines.join(u' ')));
  m_reader.setFileName(m_output);
  if (!m_reader.open(QIODevice::ReadOnly)) return fail(m_reader.errorString());
  m_blocks = m_reader.size() / BlockSize();
  return true;
}

// Reads on from the last position with no way to rewind; 0 means the end and -1 an error or no
// open image.
qint64 TOrvGenIsoImage::Read(char* buffer, qint64 size) { return m_reader.read(buffer, size); }
