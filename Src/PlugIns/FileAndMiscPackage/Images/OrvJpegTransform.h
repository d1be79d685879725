#pragma once

#include <QByteArray>
#include <QString>

// The standard lossless JPEG transforms: the DCT coefficients are moved,
// never decoded and encoded again, and every marker of the file (EXIF, ICC
// profile, comments) is kept. Edge blocks that a transform cannot move (the
// image's size is not a multiple of the block size along that edge) are
// dropped, as jpegtran's -trim does, rather than left in place untransformed.
enum TOrvJpegTransform : int {
  jtNone,
  jtHorizFlip,
  jtVertFlip,
  jtTranspose,
  jtTransverse,
  jtRotate90,
  jtRotate180,
  jtRotate270
};

// A corrupt or truncated file fails instead of giving a damaged result.
bool OrvJpegLosslessTransform(const QByteArray& jpeg, TOrvJpegTransform transform, QByteArray& result, QString* error);
// Whether the data is a whole JPEG a transform can read, with the reason when not:
// every coefficient is read, as a transform would, and nothing is decoded to pixels.
bool OrvJpegIsReadable(const QByteArray& jpeg, QString* error);

// The EXIF orientation of a JPEG file (its first APP1 "Exif" segment), 0 when
// there is none. Every offset is checked against the data.
int OrvJpegExifOrientation(const QByteArray& jpeg);
// Rewrites the orientation tag in place; False when the file has none.
bool OrvSetJpegExifOrientation(QByteArray& jpeg, int orientation);

// The same on an EXIF block alone: a TIFF header, optionally after "Exif\0\0".
int OrvExifBlockOrientation(const QByteArray& block);
bool OrvSetExifBlockOrientation(QByteArray& block, int orientation);
