/*
 * Forwards image operations to an engine object made by a factory that is looked up in a
 * separately loaded library. Each TOrvImage asks CreateEngine for its own engine when it is
 * constructed. If no factory can be found, the reason is kept in m_kitError and Load reports it,
 * while the other operations fail with a plain message or return an empty result. The factory, its
 * file name, the load error and the tried flag are shared by the whole process and guarded by one
 * mutex.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvImageEngine.h"
#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"

#include <QMutex>

namespace {

// Guards the shared state below, since images may be constructed on several threads.
QMutex g_kitLock;
QString g_kitFile = QString::fromLatin1(kOrvImageKitFile);
TOrvCreateImageEngineProc g_factory = nullptr;
QString g_kitError;
bool g_kitTried = false;

// ImageMagick costs a command-line run tens of milliseconds to load, so the kit
// is opened only when an image is first needed, and only once.
IOrvImageEngine* CreateEngine(QString* error) {
  QMutexLocker lock(&g_kitLock);
  // A failed attempt also counts as tried, so later images get the stored error at once instead of
  // repeating the lookup.
  if (!g_kitTried) {
    g_kitTried = true;
    QString why;
    g_factory = reinterpret_cast<TOrvCreateImageEngineProc>(
        OrvResolveBesidePackage(g_kitFile, kOrvCreateImageEngineSymbol, &why));
    if (!g_factory) g_kitError = QStringLiteral("the image library could not be loaded: %1").arg(why);
  }
  if (!g_factory) {
    *error = g_kitError;
    return nullptr;
  }
  // The lock is still held during this call, so engines are created one at a time.
  return g_factory();
}

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

TOrvImage::TOrvImage() { m_engine.reset(CreateEngine(&m_kitError)); }

TOrvImage::~TOrvImage() = default;

// Clearing g_kitTried makes the next constructed image resolve the new file; images that already
// exist keep the engine they have.
void TOrvImage::SetKitFile(const QString& relativePath) {
  QMutexLocker lock(&g_kitLock);
  g_kitFile = relativePath;
  g_kitTried = false;
  g_factory = nullptr;
}

QString TOrvImage::FilterName(TFilter filter) {
  TOrvImage image;
  return image.m_engine ? image.m_engine->FilterName(filter) : QString();
}

bool TOrvImage::Load(const QString& file, QString* error) {
  if (!m_engine) {
    SetError(error, m_kitError);
    return false;
  }
  return m_engine->Load(file, error);
}

bool TOrvImage::Save(const QString& file, TFormat format, QString* error) {
  if (!m_engine) {
    SetError(error, QStringLiteral("no image loaded"));
    return false;
  }
  return m_engine->Save(file, format, error);
}

bool TOrvImage::Flip(TFlip direction, QString* error) {
  if (!m_engine) {
    SetError(error, QStringLiteral("no image loaded"));
    return false;
  }
  return m_engine->Flip(direction, error);
}

bool TOrvImage::Rotate(double anticlockwiseDegrees, bool antiAlias, QString* error) {
  if (!m_engine) {
    SetError(error, QStringLiteral("no image loaded"));
    return false;
  }
  return m_engine->Rotate(anticlockwiseDegrees, antiAlias, error);
}

bool TOrvImage::Resample(int width, int height, TFilter filter, QString* error) {
  if (!m_engine) {
    SetError(error, QStringLiteral("no image loaded"));
    return false;
  }
  return m_engine->Resample(width, height, filter, error);
}

// The 0 returned without an engine selects the auto-rotate row that changes nothing.
int TOrvImage::ExifOrientation() const { return m_engine ? m_engine->ExifOrientation() : 0; }

void TOrvImage::ResetExifOrientation() {
  if (m_engine) m_engine->ResetExifOrientation();
}

int TOrvImage::Width() const { return m_engine ? m_engine->Width() : 0; }

int TOrvImage::Height() const { return m_engine ? m_engine->Height() : 0; }
