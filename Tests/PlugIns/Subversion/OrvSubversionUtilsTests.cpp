// Repository URLs taken apart and composed again, the path escaping, and the
// path resolver the path dialogs use against the work folder.
#include "OrvRowName.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"
#include "PlugIns/Subversion/XPPath.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// One row of parts and the two texts composed from them. An empty url marks a combination that
// must be reported as invalid.
struct ComposeCase {
  const char* name;
  const char* protocol;
  const char* host;
  int port;
  const char* path;
  const char* url;    // GetURL
  const char* plain;  // GetPlainURL
};

// A port is written only when it differs from the protocol's own: svn with 3690 gives no port,
// 3691 gives ":3691". The largest port number is 65535, so 65536 is the first value to be refused.
// The escapes really hold two percent signs, because these strings never pass through a formatting
// function. The plain form keeps blanks and adds no quotes, as the "my repo" rows show.
const ComposeCase kComposeCases[] = {
    {"default_port_left_out", "svn", "host", 3690, "repo/trunk", "svn://host/repo/trunk", "svn://host/repo/trunk"},
    {"other_port_written", "svn", "host", 3691, "repo", "svn://host:3691/repo", "svn://host:3691/repo"},
    {"no_path", "https", "host", 0, "", "https://host", "https://host"},
    {"http_without_host_is_invalid", "http", "", 0, "repo", "", ""},
    {"port_too_big_is_invalid", "svn", "host", 65536, "repo", "", ""},
    {"unknown_protocol_is_invalid", "ftp", "host", 0, "repo", "", ""},
    {"blank_escaped_under_http", "http", "host", 0, "my repo", "http://host/my%%20repo", "http://host/my repo"},
    {"ssh_quoted_not_escaped", "svn+ssh", "host", 22, "my repo", "\"svn+ssh://host/my repo\"",
     "svn+ssh://host/my repo"},
    {"custom_tunnel_is_valid", "svn+tun", "host", 0, "r", "svn+tun://host/r", "svn+tun://host/r"},
    {"linux_file_path", "file", "", 0, "/srv/my repo", "file:///srv/my%%20repo", "file:///srv/my repo"},
    {"share_rewritten", "file", "", 0, "//server/share/repo", "file://server\\share/repo",
     "file://///server/share/repo"},
    {"backslash_share_rewritten", "file", "", 0, "\\\\server\\share\\repo", "file://server\\share/repo",
     "file:///\\\\server\\share\\repo"},
};

class OrvSvnUrlCompose : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(OrvSvnUrlCompose, GivesTheFormOfItsParts) {
  const ComposeCase& c = GetParam();
  auto url = CreateOrvSubversionURL();
  url->SetAccessProtocol(QString::fromLatin1(c.protocol));
  url->SetHost(QString::fromLatin1(c.host));
  url->SetPort(c.port);
  url->SetPath(QString::fromLatin1(c.path));
  EXPECT_EQ(url->GetURL(), QString::fromLatin1(c.url));
  EXPECT_EQ(url->GetPlainURL(), QString::fromLatin1(c.plain));
  // Validity has no column of its own: the first character of the expected URL is the terminating
  // zero exactly when that URL is empty.
  EXPECT_EQ(url->IsValid(), *c.url != 0);
}

// The row's name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnUrlCompose, ::testing::ValuesIn(kComposeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One URL text and the parts expected from it, with port 0 standing for none given as well as for
// one that cannot be read.
struct ParseCase {
  const char* name;
  const char* text;
  const char* protocol;
  const char* host;
  int port;
  const char* path;
};

const ParseCase kParseCases[] = {
    {"host_port_path", "svn://host:3691/repo/trunk", "svn", "host", 3691, "repo/trunk"},
    {"quoted_and_trimmed", "  \"SVN+SSH://host/my repo\" ", "svn+ssh", "host", 0, "my repo"},
    {"non_numeric_port_is_zero", "http://host:x/r", "http", "host", 0, "r"},
    {"file_keeps_leading_slash", "file:///srv/repo", "file", "", 0, "/srv/repo"},
    {"file_drops_a_remote_host", "file://other/srv/repo", "file", "", 0, "other/srv/repo"},
    {"file_keeps_localhost", "file://localhost/srv/repo", "file", "localhost", 0, "srv/repo"},
    {"share_form", "file://server\\share/my%%20repo", "file", "", 0, "\\\\server\\share/my repo"},
    {"escapes_read_back", "http://host/my%%20repo", "http", "host", 0, "my repo"},
    {"no_scheme", "host/repo", "", "host", 0, "repo"},
    {"host_only", "svn://host:3691", "svn", "host", 3691, ""},
    {"file_without_path", "file://", "file", "", 0, ""},
    {"file_localhost_only", "file://localhost", "file", "localhost", 0, ""},
};

class OrvSvnUrlParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OrvSvnUrlParse, TakesTheTextApart) {
  const ParseCase& c = GetParam();
  auto url = CreateOrvSubversionURL();
  url->SetURL(QString::fromLatin1(c.text));
  EXPECT_EQ(url->GetAccessProtocol(), QString::fromLatin1(c.protocol));
  EXPECT_EQ(url->GetHost(), QString::fromLatin1(c.host));
  EXPECT_EQ(url->GetPort(), c.port);
  EXPECT_EQ(url->GetPath(), QString::fromLatin1(c.path));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnUrlParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each text is already in composed form, so parsing and composing must reproduce it exactly.
// "%%2B" shows that a plus sign is decoded on the way in and escaped again on the way out.
TEST(OrvSvnUrl, ComposedTextParsesToTheSameTextAgain) {
  for (const char* text : {"file:///srv/my%%20repo/trunk", "svn://host:3691/a%%2Bb", "http://host/r",
                           "file://server\\share/repo", "\"svn+ssh://host/my repo\""}) {
    SCOPED_TRACE(text);
    auto url = CreateOrvSubversionURL();
    url->SetURL(QString::fromLatin1(text));
    const QString once = url->GetURL();
    EXPECT_EQ(once, QString::fromLatin1(text));
    // The second pass feeds the object its own output, and reuses it to show that parts from the
    // earlier parse do not disturb the next.
    url->SetURL(once);
    EXPECT_EQ(url->GetURL(), once);
  }
}

TEST(OrvSvnUrl, ConnectionStringTakesItsProtocolFromTheMethodAndTunnels) {
  // With the flag set, the tunnel name is appended to the protocol; the next call leaves the name
  // empty and gets "svn+ssh", whose port 22 is then omitted.
  EXPECT_EQ(OrvSVNBuildConnectionString(amSvn, true, QStringLiteral("tun"), QStringLiteral("h"), 0, "r"),
            QStringLiteral("svn+tun://h/r"));
  EXPECT_EQ(OrvSVNBuildConnectionString(amSvn, true, QString(), QStringLiteral("h"), 22, "r"),
            QStringLiteral("svn+ssh://h/r"));
  EXPECT_EQ(OrvSVNBuildConnectionString(amHttps, false, QString(), QStringLiteral("h"), 8443, "r"),
            QStringLiteral("https://h:8443/r"));
  EXPECT_EQ(OrvSVNBuildConnectionString(amFile, false, QString(), QString(), 0, "/srv/r"),
            QStringLiteral("file:///srv/r"));
  // Http needs a host, so the invalid combination yields an empty string here too.
  EXPECT_EQ(OrvSVNBuildConnectionString(amHttp, false, QString(), QString(), 0, "r"), QString());
}

// A name may contain blanks, as in "%b c%", but one percent sign alone or two with nothing between
// them do not count.
TEST(OrvSvnUrl, VariableReferenceNeedsANameBetweenTwoPercentSigns) {
  EXPECT_TRUE(OrvStringContainsVariable(QStringLiteral("%ROOT%/trunk")));
  EXPECT_TRUE(OrvStringContainsVariable(QStringLiteral("a %b c% d")));
  EXPECT_FALSE(OrvStringContainsVariable(QStringLiteral("100%")));
  EXPECT_FALSE(OrvStringContainsVariable(QStringLiteral("%%")));
  EXPECT_FALSE(OrvStringContainsVariable(QStringLiteral("/srv/repo")));
}

// Escapes are made per UTF-8 byte, not per character: "é" gives two, "€" three and the emoji, a
// surrogate pair in a QString, four. The second argument decides whether a backslash becomes a
// slash or stays.
TEST(OrvSvnUrl, EncodingWritesUtf8BytesAndDecodingIsItsInverse) {
  EXPECT_EQ(HTTPEncode(QStringLiteral("a b*-./@_\\Z9"), false), QStringLiteral("a%%20b*-./@_\\Z9"));
  EXPECT_EQ(HTTPEncode(QStringLiteral("a\\b"), true), QStringLiteral("a/b"));
  EXPECT_EQ(HTTPEncode(QStringLiteral("%"), true), QStringLiteral("%%25"));
  EXPECT_EQ(HTTPEncode(QString::fromUtf8("é€"), true), QStringLiteral("%%C3%%A9%%E2%%82%%AC"));
  EXPECT_EQ(HTTPEncode(QString::fromUtf8("😀"), true), QStringLiteral("%%F0%%9F%%98%%80"));
  // "~" is unreserved in a URL but outside the kept set.
  EXPECT_EQ(HTTPEncode(QStringLiteral("~user"), true), QStringLiteral("%%7Euser"));
  // Hex digits may be in either case. In "%%%42" the first two signs are followed by "%4", which
  // is no hex pair, so one sign is kept and "%%42" is then read as "B".
  EXPECT_EQ(HTTPDecode(QStringLiteral("%%7e%%41%%%42")), QStringLiteral("~A%B"));
  // These run with false because turning backslashes into slashes could not be undone. "a%%4" is
  // encoded as "a%%25%%254", and decoding must not rescan the signs it has just produced.
  for (const char* text : {"plain", "with blank", "100% & more", "é€😀", "%%zz%", "a%%4"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(HTTPDecode(HTTPEncode(QString::fromUtf8(text), false)), QString::fromUtf8(text));
  }
  // Malformed escapes pass through untouched, and so does "%20", since one percent sign does not
  // start an escape.
  EXPECT_EQ(HTTPDecode(QStringLiteral("%%zz %20")), QStringLiteral("%%zz %20"));
}

// --- path resolver --------------------------------------------------------------------------

struct PathCase {
  const char* name;
  const char* path;
  // When this is false the call must fail, and the result column is not compared.
  bool ok;
  const char* result;
};

// Gives each test its own resolver, with percent signs marking variable roots and a base two
// levels deep. The caller owns it.
std::unique_ptr<IXPPath> WorkRepo() {
  auto resolver = CreateXPPath();
  resolver->SetMetaCharacter(QStringLiteral("%"));
  resolver->SetBasePath(QStringLiteral("/work/repo/"));
  return resolver;
}

// For "/work/other/x" the shared part is "/work", so the answer climbs one level out of "repo" and
// goes down to "other/x". A path under a different variable root cannot be expressed from the
// base, yet the call succeeds and returns it as it was. Input without a root fails.
const PathCase kRelativeCases[] = {
    {"below_the_base", "/work/repo/src/unit.pas", true, "src/unit.pas"},
    {"above_the_base", "/work", true, ".."},
    {"beside_the_base", "/work/other/x", true, "../other/x"},
    {"the_base_itself", "/work/repo/", true, ""},
    {"names_compare_with_case", "/work/Repo/src", true, "../Repo/src"},
    {"dots_are_resolved_first", "/work/repo/a/../b/./c", true, "b/c"},
    {"meta_rooted_elsewhere_is_unchanged", "%OTHER%/x", true, "%OTHER%/x"},
    {"relative_input_fails", "src/unit.pas", false, ""},
    {"climbing_above_root_fails", "/..", false, ""},
};

class OrvXPPathRelative : public ::testing::TestWithParam<PathCase> {};

TEST_P(OrvXPPathRelative, AgainstTheWorkFolder) {
  const PathCase& c = GetParam();
  QString result;
  EXPECT_EQ(WorkRepo()->RelativePath(QString::fromLatin1(c.path), result), c.ok);
  if (c.ok) {
    EXPECT_EQ(result, QString::fromLatin1(c.result));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvXPPathRelative, ::testing::ValuesIn(kRelativeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty path gives the base without the trailing slash it was set with. The base has two
// levels, so the third ".." in "../../.." would climb above the root and fails.
const PathCase kAbsoluteCases[] = {
    {"parent_then_lib", "../lib", true, "/work/lib"}, {"empty_is_the_base", "", true, "/work/repo"},
    {"absolute_stays", "/etc/./x", true, "/etc/x"},   {"meta_rooted_stays", "%W%/a/../b", true, "%W%/b"},
    {"too_many_parents_fail", "../../..", false, ""},
};

class OrvXPPathAbsolute : public ::testing::TestWithParam<PathCase> {};

TEST_P(OrvXPPathAbsolute, FromTheWorkFolder) {
  const PathCase& c = GetParam();
  QString result;
  EXPECT_EQ(WorkRepo()->AbsolutePath(QString::fromLatin1(c.path), result), c.ok);
  if (c.ok) {
    EXPECT_EQ(result, QString::fromLatin1(c.result));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvXPPathAbsolute, ::testing::ValuesIn(kAbsoluteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvXPPath, BaseMustBeRootedAndStayBelowItsRoot) {
  auto resolver = CreateXPPath();
  resolver->SetMetaCharacter(QStringLiteral("%"));
  try {
    resolver->SetBasePath(QStringLiteral("work/repo"));
    // Reached only if nothing was thrown, so a silently accepted base fails the test.
    ADD_FAILURE() << "a relative base was taken";
  } catch (const EXPPath& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TXPPath.SetBasePath(work/repo): non-root path"));
  }
  try {
    // The first ".." cancels "a" and the second leaves the root, hence a different message from
    // the one for a relative base.
    resolver->SetBasePath(QStringLiteral("/a/../.."));
    ADD_FAILURE() << "a base above the root was taken";
  } catch (const EXPPath& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TXPPath.SetBasePath(/a/../..): invalid argument"));
  }
  // The same resolver must still be usable after two refused bases. "%WORK%" counts as a root
  // because the meta character was set beforehand.
  resolver->SetBasePath(QStringLiteral("%WORK%/src/"));
  EXPECT_EQ(resolver->GetBasePath(), QStringLiteral("%WORK%/src/"));
  QString relative;
  ASSERT_TRUE(resolver->RelativePath(QStringLiteral("%WORK%/lib"), relative));
  EXPECT_EQ(relative, QStringLiteral("../lib"));
  // An empty base is not refused like a relative one but becomes "/", so "srv" resolves to "/srv".
  resolver->SetBasePath(QString());
  EXPECT_EQ(resolver->GetBasePath(), QStringLiteral("/"));
  QString absolute;
  ASSERT_TRUE(resolver->AbsolutePath(QStringLiteral("srv"), absolute));
  EXPECT_EQ(absolute, QStringLiteral("/srv"));
}

}  // namespace
