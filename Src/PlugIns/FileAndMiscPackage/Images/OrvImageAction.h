/*
 * Declares an action whose settings are exposed as Qt properties bound straight to its members, so
 * they can be read and written by name. The inherited file handling calls ProcessImage with a file
 * and its base folder, and the private helpers carry out the steps on one image. The numeric
 * values of several enums are relied on elsewhere, as table indexes, combo box positions or kit
 * values, so new entries cannot be slipped in freely.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageFiles.h"

// The helpers below take the image by reference only, so a forward declaration is enough here.
class TOrvImage;

// Image Manipulation: mirrors, flips, rotates and resizes images and saves
// them in the same or another format.
class TOrvImagesAction : public TOrvImageFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.image.manipulate")
  Q_CLASSINFO("DisplayName", "Image Manipulation")
  Q_CLASSINFO("HelpTopic", "6750")
  Q_CLASSINFO("QuickHelp", "Plugins\\ImageManipulate.html")
  Q_CLASSINFO("Keywords", "JPG JPEG BMP TIF PNG GIF Rotate flip mirror resize")
  Q_CLASSINFO("Icon", "IMAGEACTION")
  Q_PROPERTY(TOutputFormat OutputFormat MEMBER m_outputFormat)
  Q_PROPERTY(TImageResize ResizeImage MEMBER m_resizeImage)
  Q_PROPERTY(TResizeWhen ResizeWhen MEMBER m_resizeWhen)
  Q_PROPERTY(int ResizePixelWidth MEMBER m_resizePixelWidth)
  Q_PROPERTY(int ResizePixelHeight MEMBER m_resizePixelHeight)
  Q_PROPERTY(int ResizePercent MEMBER m_resizePercent)
  Q_PROPERTY(TResampleFilter ResizeAlgorithm MEMBER m_resizeAlgorithm)
  Q_PROPERTY(bool MaintainAspectRatio MEMBER m_maintainAspectRatio)
  Q_PROPERTY(TRotateType RotateImage MEMBER m_rotateImage)
  Q_PROPERTY(int CustomRotate MEMBER m_customRotate)
  Q_PROPERTY(bool MirrorImage MEMBER m_mirrorImage)
  Q_PROPERTY(bool FlipImage MEMBER m_flipImage)
  Q_PROPERTY(bool DetailedOutput MEMBER m_detailedOutput)
  Q_PROPERTY(bool FailIfFileExistsInDir MEMBER m_failIfFileExistsInDir)
public:
  // The values index the format table in the source file, so both must change together.
  enum TOutputFormat : int { ofNoChange, ofGIF, ofJPG, ofBMP, ofPNG, ofPDF, ofTIF };
  Q_ENUM(TOutputFormat)
  enum TImageResize : int { NoResize, PixelResize, PercentageResize };
  Q_ENUM(TImageResize)
  enum TResizeWhen : int { ResizeAlways, ResizeWhenTooBig, ResizeWhenTooSmall };
  // The resize page binds this to a combo box by index, so the values must match the order of its
  // items.
  Q_ENUM(TResizeWhen)
  // In the order of the image kit's filters.
  enum TResampleFilter : int {
    // The resize page lists its algorithms in this order too, and Resize casts the value straight
    // to the kit's filter type.
    rfNone,
    rfTriangle,
    rfHermite,
    rfBell,
    rfBSpline,
    rfLanczos3,
    rfMitchell,
    rfNearest,
    rfLinear,
    rfFastLinear,
    rfBilinear,
    rfBicubic,
    rfProjectBW,
    rfProjectWB
  };
  Q_ENUM(TResampleFilter)
  enum TRotateType : int { NoRotate, Rotate90, Rotate180, Rotate270, FreeRotate, AutoRotate };
  // The fixed turns and FreeRotate are clockwise; AutoRotate takes its turn from the EXIF
  // orientation.
  Q_ENUM(TRotateType)

  Q_INVOKABLE explicit TOrvImagesAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  // Processes one file from load to save; false means that an error message has already been sent.
  bool FiddleImage(const QString& file, const QString& baseFolder);
  // True (after an error message) when the target may not be overwritten.
  bool DoFailIfAlreadyExists(const QString& target);

protected:
  bool ProcessImage(const QString& file, const QString& baseFolder) override;
  // The file count of a FileSet is treated as detail, like the messages of the single steps.
  bool LogFileSetCount() const override { return m_detailedOutput; }

private:
  void Detail(const QString& text, TStatusTag tag);
  bool Rotate(TOrvImage& image, const QString& file);
  bool Resize(TOrvImage& image, const QString& file);
  // Always returns false, for use in a return statement.
  bool Fail(const QString& what, const QString& file, const QString& reason);
  static const TOrvPropertyTable& PropertyTable();

  TOutputFormat m_outputFormat = ofNoChange;
  TImageResize m_resizeImage = NoResize;
  TResizeWhen m_resizeWhen = ResizeAlways;
  int m_resizePixelWidth = 640;
  // Serves only in the size condition while the aspect ratio is maintained, because the height is
  // then derived from the width.
  int m_resizePixelHeight = 480;
  // A percentage of the current size, so 100 keeps the width and height.
  int m_resizePercent = 100;
  TResampleFilter m_resizeAlgorithm = rfBilinear;
  bool m_maintainAspectRatio = true;
  TRotateType m_rotateImage = NoRotate;
  // Degrees clockwise, used only with FreeRotate.
  int m_customRotate = 0;
  bool m_mirrorImage = false;
  bool m_flipImage = false;
  bool m_detailedOutput = false;
  // Has an effect only when the output goes to a new directory.
  bool m_failIfFileExistsInDir = true;
};
