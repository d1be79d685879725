#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>

// What the two image actions share: one image or every file of a file set,
// written in place, into another folder (optionally keeping the file set's
// sub-folders) or under another name.
class TOrvImageFilesAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(TInputImage InputImage MEMBER m_inputImage)
  Q_PROPERTY(QString InputFilename MEMBER m_inputFilename)
  Q_PROPERTY(QString InputFileset MEMBER m_inputFileset)
  Q_PROPERTY(TOutputLocation OutputLocation MEMBER m_outputLocation)
  Q_PROPERTY(QString OutputDir MEMBER m_outputDir)
  Q_PROPERTY(QString OutputFilename MEMBER m_outputFilename)
  Q_PROPERTY(bool OutputPreserveDirs MEMBER m_outputPreserveDirs)
public:
  enum TInputImage : int { SingleImage, UseFileSet };
  Q_ENUM(TInputImage)
  enum TOutputLocation : int { EditInputImages, ToNewDir, ToNewFilename };
  Q_ENUM(TOutputLocation)

  explicit TOrvImageFilesAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;

  // The expanded output folder and file name of the current run.
  const QString& ExpandedOutputDir() const { return m_expandedOutputDir; }
  const QString& ExpandedOutputFilename() const { return m_expandedOutputFilename; }

protected:
  // One image; base folder is the folder the sub-folders are kept below.
  virtual bool ProcessImage(const QString& file, const QString& baseFolder) = 0;
  // Whether the count of a file set's images is logged.
  virtual bool LogFileSetCount() const = 0;
  // The target of an image, its folder created; False after an error message.
  bool TargetFor(const QString& file, const QString& baseFolder, QString& target);

  TInputImage m_inputImage = SingleImage;
  QString m_inputFilename;
  QString m_inputFileset;
  TOutputLocation m_outputLocation = EditInputImages;
  QString m_outputDir;
  QString m_outputFilename;
  bool m_outputPreserveDirs = false;

private:
  bool RunFileSet();

  QString m_expandedOutputDir;
  QString m_expandedOutputFilename;
};
