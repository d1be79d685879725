/*
 * Supplies two views of the supported compilers: the code that goes on the analyser's command line
 * and the list of names to show. Codes come from a fixed table for the oldest compilers and from
 * the enum's own member names for the rest. The names are generated once, version by version, from
 * lists of platforms.
 */
#include "PlugIns/DelphiPackage/TestTools/OrvPALConst.h"

#include <QMetaEnum>

using namespace OrvPALTypes;

QString PalCompilerToString(TPALCompilerVersion compiler) {
  // The oldest compilers have codes of their own (Delphi 8 shares Delphi 7's);
  // from Delphi 2007 on the member's name is the code.
  static const char* const kFixed[] = {"CBP", "CD1", "CD2", "CD3", "CD4",  "CD5",  "CD6",
                                       "CD7", "CD7", "CD9W", "CD9N", "CD10W", "CD10N"};
  // The enum value is the index, so the table has to keep the enum's order from cvBP to cvCD10N.
  // Its thirteen entries cover positions 0 to 12.
  if (compiler >= cvBP && compiler <= cvCD10N) return QLatin1String(kFixed[compiler]);
  // Renaming an enum member therefore changes the switch that is sent. A value outside the enum
  // has no key and gives an empty string.
  return QLatin1String(QMetaEnum::fromType<TPALCompilerVersion>().valueToKey(compiler));
}

namespace {

QStringList BuildNames() {
  // The first thirteen names run in the order of kFixed above: position 8 is Delphi 8, whose code
  // there is "CD7".
  QStringList names = {
      QStringLiteral("Borland Pascal 7 (or earlier)"),
      QStringLiteral("Delphi 1"),
      QStringLiteral("Delphi 2"),
      QStringLiteral("Delphi 3"),
      QStringLiteral("Delphi 4"),
      QStringLiteral("Delphi 5"),
      QStringLiteral("Delphi 6"),
      QStringLiteral("Delphi 7"),
      QStringLiteral("Delphi 8 for .NET"),
      QStringLiteral("Delphi 2005 for Win32"),
      QStringLiteral("Delphi 2005 for .NET"),
      QStringLiteral("Delphi 2006 for Win32 (also Turbo Delphi for Win32)"),
      QStringLiteral("Delphi 2006 for .NET   (also Turbo Delphi for .NET)"),
      QStringLiteral("Delphi 2007 for Win32"),
      QStringLiteral("Delphi 2007 for .NET"),
      QStringLiteral("Delphi 2009 for Win32"),
      QStringLiteral("Delphi 2010 for Win32"),
      QStringLiteral("Delphi XE for Win32"),
  };
  const auto add = [&names](const char* version, const QStringList& platforms) {
    for (const QString& platform : platforms)
      names << QStringLiteral("Delphi ") + QLatin1String(version) + u' ' + platform;
  };
  // The lists build on one another, so a platform added to desktop also reaches ios, mobile and
  // ios64 and shifts the names after it.
  const QStringList desktop = {QStringLiteral("for Win32"), QStringLiteral("for Win64"), QStringLiteral("for OSX")};
  const QStringList ios = desktop + QStringList{QStringLiteral("for iOS Device"), QStringLiteral("for iOS Simulator")};
  const QStringList mobile = ios + QStringList{QStringLiteral("for Android")};
  const QStringList ios64 = desktop + QStringList{QStringLiteral("for iOS Device 32-bits"),
                                                  QStringLiteral("for iOS Device 64-bits"),
                                                  QStringLiteral("for iOS Simulator"), QStringLiteral("for Android")};
  // Written out in full because OSX and Android are split by word size here, which the shorter
  // lists do not do.
  const QStringList all = {QStringLiteral("for Win32"),
                           QStringLiteral("for Win64"),
                           QStringLiteral("for OSX 32-bits"),
                           QStringLiteral("for OSX 64-bits"),
                           QStringLiteral("for iOS Device 32-bits"),
                           QStringLiteral("for iOS Device 64-bits"),
                           QStringLiteral("for iOS Simulator"),
                           QStringLiteral("for Android 32-bits"),
                           QStringLiteral("for Android 64-bits"),
                           QStringLiteral("for Linux 64-bits")};
  add("XE2", desktop);
  add("XE3", desktop);
  add("XE4", ios);
  add("XE5", mobile);
  add("XE6", mobile);
  add("XE7", mobile);
  add("XE8", ios64);
  add("10", ios64);
  add("10.1", ios64);
  // The sum is a new list, so ios64 itself stays unchanged. XE8 to 10.1 give seven names each,
  // 10.2 gives eight.
  add("10.2", ios64 + QStringList{QStringLiteral("for Linux 64-bits")});
  add("10.3", all);
  add("10.4", all);
  // The ARM entry comes last, after Linux, and not beside the other OSX entries.
  add("11", all + QStringList{QStringLiteral("for OSX ARM 64-bits")});
  return names;
}

}  // namespace

const QStringList& PALCompilerNames() {
  // Built on the first call; the returned reference stays valid until the program ends.
  static const QStringList names = BuildNames();
  return names;
}
