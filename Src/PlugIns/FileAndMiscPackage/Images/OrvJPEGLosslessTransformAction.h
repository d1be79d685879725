/*
 * Adds two settings to the image file action it derives from: which transform to apply and whether
 * an existing target is an error. The protected ProcessImage receives a file and its base folder
 * and passes both on to the public TransformImage, which does the work.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageFiles.h"

// JPEG Lossless Transform: rotates, flips or transposes JPEG files without
// re-encoding them, by a fixed transform or from their EXIF orientation.
class TOrvJPEGLosslessTransformAction : public TOrvImageFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.jpeg.lossless.tranform")
  Q_CLASSINFO("DisplayName", "JPEG Lossless Transform")
  Q_CLASSINFO("HelpTopic", "6760")
  Q_CLASSINFO("QuickHelp", "Plugins\\JPEGLosslessTransform.html")
  Q_CLASSINFO("Keywords", "JPG Rotate EXIF")
  Q_CLASSINFO("Icon", "IMAGEACTION")
  Q_PROPERTY(TJpegTransform Transform MEMBER m_transform)
  Q_PROPERTY(bool FailIfFileExistsInDir MEMBER m_failIfFileExistsInDir)
public:
  // The numbers index the transform table in the source file and equal the positions of the radio
  // buttons on the Lossless Transform page. Inserting or moving a value means changing all three
  // together.
  enum TJpegTransform : int {
    jptExifAuto,
    jptHorizFlip,
    jptVertFlip,
    jptTranspose,
    jptTransverse,
    jptRotate90,
    jptRotate180,
    jptRotate270
  };
  Q_ENUM(TJpegTransform)

  Q_INVOKABLE explicit TOrvJPEGLosslessTransformAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  bool TransformImage(const QString& file, const QString& baseFolder);

protected:
  bool ProcessImage(const QString& file, const QString& baseFolder) override;
  bool LogFileSetCount() const override { return true; }

private:
  static const TOrvPropertyTable& PropertyTable();

  TJpegTransform m_transform = jptExifAuto;
  // Consulted only when the output is a copy; editing in place ignores it.
  bool m_failIfFileExistsInDir = false;
};
