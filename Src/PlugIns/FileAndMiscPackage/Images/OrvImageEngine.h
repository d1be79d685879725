#pragma once

#include "PlugIns/FileAndMiscPackage/Images/OrvImageKit.h"

// The narrow interface between the image actions and the image kit, the one
// library that links ImageMagick. The package loads the kit on first use and
// creates engines through its factory; see TOrvImage for what each call means.
class IOrvImageEngine {
public:
  virtual ~IOrvImageEngine() = default;
  virtual bool Load(const QString& file, QString* error) = 0;
  virtual bool Save(const QString& file, TOrvImage::TFormat format, QString* error) = 0;
  virtual bool Flip(TOrvImage::TFlip direction, QString* error) = 0;
  virtual bool Rotate(double anticlockwiseDegrees, bool antiAlias, QString* error) = 0;
  virtual bool Resample(int width, int height, TOrvImage::TFilter filter, QString* error) = 0;
  virtual int ExifOrientation() const = 0;
  virtual void ResetExifOrientation() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual QString FilterName(TOrvImage::TFilter filter) const = 0;
};

// The kit's one export: a new engine holding no image, owned by the caller.
using TOrvCreateImageEngineProc = IOrvImageEngine* (*)();
inline constexpr const char* kOrvImageKitFile = "kits/libOrvImageKit.so";
inline constexpr const char* kOrvCreateImageEngineSymbol = "OrvCreateImageEngine";
