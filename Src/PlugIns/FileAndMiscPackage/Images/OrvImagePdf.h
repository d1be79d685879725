#pragma once

#include <QByteArray>
#include <QString>

// One picture for a one-page PDF: the encoded file embedded as it is (a JPEG
// keeps its DCT data, a PNG becomes a Flate image with its alpha as a soft
// mask) and the resolution that gives the page its size.
struct TOrvPdfPicture {
  enum TEncoding : int { pdfPng, pdfJpeg };
  QByteArray data;
  TEncoding encoding = pdfPng;
  int width = 0;  // pixels, as the data holds them
  int height = 0;
  double xDpi = 72.0;
  double yDpi = 72.0;
};

// A page of width * 72 / xDpi by height * 72 / yDpi points filled by the
// picture. False with the PDF library's reason, or the page size it cannot hold.
bool OrvWritePicturePdf(const TOrvPdfPicture& picture, QByteArray& pdf, QString* error);
