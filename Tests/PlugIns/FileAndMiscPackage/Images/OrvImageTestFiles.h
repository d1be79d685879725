#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <initializer_list>

// Test images made on the spot: a white field with a red block in the
// top-left corner, so every turn and flip shows where that corner went.
namespace OrvImageTest {

inline QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int v : values) bytes.append(char(v & 0xFF));
  return bytes;
}

inline QImage Marked(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < height / 4; ++y)
    for (int x = 0; x < width / 4; ++x) image.setPixelColor(x, y, Qt::red);
  return image;
}

// A grey image with detail in every block, for comparing decoded pixels.
inline QImage Textured(int width, int height) {
  QImage image(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = (x * 7 + y * 13 + (x * y) % 17) % 256;
      image.setPixelColor(x, y, QColor(v, v, v));
    }
  return image;
}

inline QByteArray Encode(const QImage& image, const char* format, int quality = 90) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

// An APP1 EXIF segment holding only the orientation, little- or big-endian.
inline QByteArray ExifSegment(int orientation, bool bigEndian = false) {
  auto u16 = [bigEndian](int v) { return bigEndian ? Bytes({v >> 8, v}) : Bytes({v, v >> 8}); };
  auto u32 = [&u16, bigEndian](int v) { return bigEndian ? u16(0) + u16(v) : u16(v) + u16(0); };
  QByteArray tiff = QByteArray(bigEndian ? "MM" : "II") + u16(42) + u32(8);
  tiff += u16(1) + u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0) + u32(0);
  const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  const int length = int(payload.size()) + 2;
  return QByteArray("\xFF\xE1", 2) + Bytes({length >> 8, length}) + payload;
}

inline QByteArray CommentSegment(const QByteArray& text) {
  const int length = int(text.size()) + 2;
  return QByteArray("\xFF\xFE", 2) + Bytes({length >> 8, length}) + text;
}

// A JPEG with extra segments placed right after its start marker.
inline QByteArray WithSegments(const QByteArray& jpeg, const QByteArray& segments) {
  return jpeg.left(2) + segments + jpeg.mid(2);
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the red corner block is: "TL", "TR", "BL", "BR", or "?" when no corner is red.
inline QString RedCorner(const QImage& image) {
  auto red = [&image](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
  };
  const int w = image.width() - 2;
  const int h = image.height() - 2;
  QString corners;
  if (red(1, 1)) corners += QStringLiteral("TL");
  if (red(w, 1)) corners += QStringLiteral("TR");
  if (red(1, h)) corners += QStringLiteral("BL");
  if (red(w, h)) corners += QStringLiteral("BR");
  return corners.isEmpty() ? QStringLiteral("?") : corners;
}

}  // namespace OrvImageTest
