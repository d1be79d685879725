#pragma once

#include "PlugIns/CDBurner2/OrvDiscEngine.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

class TOrvAction;

// An image with a UDF file system. libisofs writes no UDF, so the tree is
// handed to genisoimage (graft points in a path list) through the process
// runner, and the finished image is read from its file. genisoimage always
// writes ISO 9660 beside UDF and records the sources' times.
class TOrvGenIsoImage : public IOrvIsoImage {
public:
  explicit TOrvGenIsoImage(TOrvAction* action);

  void SetVolumeName(const QString& name) override { m_label = name; }
  void SetFileSystems(int systems) override { m_systems = systems; }
  TAddResult AddDirectory(const QString& imagePath, QString* error) override;
  TAddResult AddFile(const QString& imageDir, const QString& sourceFile, QString* error) override;
  bool SetBootImage(const QString& bootFile, QString* error) override;
  bool ImportSession(IOrvDiscDrive& drive, QString* error) override;
  bool Finish(bool preserveTimes, int startBlock, QString* error) override;
  qint64 TotalBlocks() const override { return m_blocks; }
  qint64 Read(char* buffer, qint64 size) override;
  QString ImageFile() const override { return m_output; }

  // The genisoimage arguments of the last Finish (without the program).
  QStringList Arguments() const { return m_arguments; }
  // One path-list line: image path = source, with "=" and "\" escaped as genisoimage reads them.
  static QString GraftPoint(const QString& imagePath, const QString& source);

private:
  static QString ImagePath(const QString& imagePath);

  TOrvAction* m_action;
  QString m_label;
  int m_systems = 4;
  QString m_bootFile;
  QStringList m_grafts;
  QSet<QString> m_paths;  // every image path taken, case-sensitive as the tree is
  QStringList m_arguments;
  QTemporaryDir m_work;
  QString m_output;
  QFile m_reader;
  qint64 m_blocks = 0;
};
