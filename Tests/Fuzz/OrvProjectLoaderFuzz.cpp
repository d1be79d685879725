// The project loader on arbitrary bytes: it must never crash, and a load either
// succeeds, and what it loaded saves to a file that loads again, or fails with
// "file:line: reason".
#include "OrvFuzz.h"

#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvServices.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

const TOrvActionService& Actions() {
  static TOrvHost* host = [] {
    // Encrypted values then round-trip instead of failing for want of a key.
    setenv("ORV_SECRET_KEY", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", 1);
    auto* h = new TOrvHost;
    h->RegisterPackage(&OrvRegister);
    return h;
  }();
  return host->ActionService();
}

}  // namespace

// True when the input loaded; aborts on a fault.
bool OrvFuzzOne(const QByteArray& input) {
  static const QRegularExpression located(QStringLiteral("^f\\.orvproj:[1-9][0-9]*: \\S"));
  TOrvProject project;
  QString error;
  if (!project.LoadFromText(input, QStringLiteral("f.orvproj"), Actions(), &error)) {
    if (!located.match(error).hasMatch()) OrvFuzzFail("load error without a line", error, input);
    if (!project.Actions().isEmpty()) OrvFuzzFail("a failed load kept actions", error, input);
    return false;
  }
  const QByteArray saved = project.SaveToText();
  TOrvProject again;
  if (!again.LoadFromText(saved, QStringLiteral("f.orvproj"), Actions(), &error))
    OrvFuzzFail("a loaded project saved to a file that does not load", error + QLatin1Char('\n') + saved, input);
  if (again.SaveToText() != saved) OrvFuzzFail("saving is not stable", QString::fromUtf8(saved), input);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvFuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
