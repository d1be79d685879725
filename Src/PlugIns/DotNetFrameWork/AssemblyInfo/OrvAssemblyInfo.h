#pragma once

#include "Core/Base/OrvTextCodec.h"

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IPelmarkAssemblyInfoUpdater;

// What the reader reports: the start of each file, every attribute line and its progress texts.
class IPelmarkAssemblyInfoCallBack {
public:
  virtual ~IPelmarkAssemblyInfoCallBack() = default;
  virtual void OnProcessFile(const QString& fileName, IPelmarkAssemblyInfoUpdater& updater) = 0;
  virtual void AssemblyInfoProcessEntry(const QString& fileName, const QString& name, QString& value) = 0;
  virtual void AssemblyInfoProcessMessage(const QString& text) = 0;
};

class IPelmarkAssemblyInfoUpdater {
public:
  virtual ~IPelmarkAssemblyInfoUpdater() = default;
  virtual void SetCallBack(IPelmarkAssemblyInfoCallBack* callBack) = 0;
  virtual void AddEntry(const QString& name, const QString& value, bool isQuoted) = 0;
  virtual void RemoveEntry(const QString& name) = 0;
  virtual QObject* GetImplementation() = 0;
  // False for a missing or read-only file (reported through the callback); errors while
  // inserting or saving raise, and the file keeps its old content.
  virtual bool ProcessFile(const QString& fileName, bool backupFile, bool scanOnly, bool updateOnly) = 0;
};

// The same processing on lines in memory, for tests.
class IPelmarkTestableAssemblyInfoUpdater {
public:
  virtual ~IPelmarkTestableAssemblyInfoUpdater() = default;
  virtual void SetLanguage(const QString& fileName) = 0;
  virtual bool TestFile(QStringList& lines, const QString& fileName, bool updateOnly) = 0;
  virtual bool TestLine(QString& text, const QString& fileName, bool updateOnly) = 0;
};

// Reads the assembly attributes of an AssemblyInfo source file line by line,
// rewrites the values asked for in place and adds the missing ones in a marked
// region. A file keeps its encoding, byte-order mark and line breaks.
class TPelmarkAssemblyInfo : public QObject,
                             public IPelmarkAssemblyInfoUpdater,
                             public IPelmarkTestableAssemblyInfoUpdater {
  Q_OBJECT
public:
  enum TPelmarkAssemblyInfoLanguage : int { alPascal, alCSharp, alVB, alCPP, alOther, alJSharp, alFSharp, alNil };
  Q_ENUM(TPelmarkAssemblyInfoLanguage)

  explicit TPelmarkAssemblyInfo(QObject* parent = nullptr) : QObject(parent) {}

  void SetCallBack(IPelmarkAssemblyInfoCallBack* callBack) override { m_callBack = callBack; }
  Q_INVOKABLE void AddEntry(const QString& name, const QString& value, bool isQuoted) override;
  Q_INVOKABLE void RemoveEntry(const QString& name) override;
  QObject* GetImplementation() override { return this; }
  bool ProcessFile(const QString& fileName, bool backupFile, bool scanOnly, bool updateOnly) override;

  void SetLanguage(const QString& fileName) override;
  bool TestFile(QStringList& lines, const QString& fileName, bool updateOnly) override;
  bool TestLine(QString& text, const QString& fileName, bool updateOnly) override;

  TPelmarkAssemblyInfoLanguage Language() const { return m_language; }
  // Pending entries as name=value lines.
  QStringList Entries() const;

private:
  struct TEntry {
    QString name;
    QString value;
    bool quoted = false;
  };
  // Every line processed; true when one changed.
  bool ProcessLines();
  bool AddNewEntries();
  void ProcessEntry(const QString& name, QString& value);
  QString BuildLine(const QString& name, const QString& value, const QString& end, const QString& begin,
                    const QString& message, bool verbatim, bool quoted);
  void TestInsertLine(int index, bool matched);
  int FindEntry(const QString& name) const;
  void Message(const QString& text);

  std::vector<TEntry> m_entries;
  QStringList m_file;
  QString m_fileName, m_fileExt;
  TPelmarkAssemblyInfoLanguage m_language = alNil;
  QString m_quoteChar, m_firstChar, m_lastChar, m_assembly;
  QString m_openComment, m_closeComment;
  bool m_isCurrentLineQuoted = true;
  bool m_isCurrentLineVerbatim = false;
  int m_insertLine = -1;
  QRegularExpression m_regEx, m_commentRegEx;
  IPelmarkAssemblyInfoCallBack* m_callBack = nullptr;
};

std::unique_ptr<TPelmarkAssemblyInfo> NewAssemblyInfoUpdater();
