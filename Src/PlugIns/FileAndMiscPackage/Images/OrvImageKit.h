#pragma once

#include <QString>

#include <memory>

class IOrvImageEngine;

// One image in memory and the few operations the image actions apply to it.
// Every operation reports the library's reason instead of throwing, and a
// save writes a temporary file beside the target that is renamed into place,
// so a failed save leaves whatever was there before. The work is the image
// kit's, loaded on first use; without it Load fails naming the kit.
class TOrvImage {
public:
  enum TFormat : int { ifByExtension, ifGIF, ifJPEG, ifBMP, ifPNG, ifPDF, ifTIFF };
  enum TFlip : int { fdHorizontal, fdVertical };
  // In the order of the action's resize algorithms.
  enum TFilter : int {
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

  TOrvImage();
  ~TOrvImage();
  TOrvImage(const TOrvImage&) = delete;
  TOrvImage& operator=(const TOrvImage&) = delete;

  bool Load(const QString& file, QString* error);
  // ifByExtension picks the format from the target's extension.
  bool Save(const QString& file, TFormat format, QString* error);

  bool Flip(TFlip direction, QString* error);
  // Positive angles turn anticlockwise. Without anti-aliasing, pixels are
  // moved, never blended. Uncovered corners get the image's background.
  bool Rotate(double anticlockwiseDegrees, bool antiAlias, QString* error);
  // -1 for one side keeps the aspect ratio; -1 for both keeps the size.
  bool Resample(int width, int height, TFilter filter, QString* error);

  // 0 when the image carries none.
  int ExifOrientation() const;
  void ResetExifOrientation();

  int Width() const;
  int Height() const;

  // The library's name of the filter a resize algorithm uses ("Point", "Triangle", ...);
  // empty without the kit.
  static QString FilterName(TFilter filter);

  // Where the kit is looked for, relative to the package's folder; tests point it elsewhere.
  static void SetKitFile(const QString& relativePath);

private:
  std::unique_ptr<IOrvImageEngine> m_engine;
  QString m_kitError;
};
