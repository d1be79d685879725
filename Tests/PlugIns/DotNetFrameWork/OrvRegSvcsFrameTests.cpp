#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvRegSvcsFrame.h"

#include <gtest/gtest.h>

namespace {

struct TlbCase {
  const char* name;
  const char* assembly;
  const char* tlb;       // already in the edit
  // Equals tlb when that is non-empty, otherwise the assembly's folder with its trailing slash.
  const char* startsAt;  // the dialog's initial file
  const char* chosen;
  // The assembly's folder is stripped from the chosen path, so /com/lib/types/Svc.tlb gives
  // types/Svc.tlb. The match is case-sensitive: /com/LIB/Svc.tlb stays whole.
  const char* stored;
};

const TlbCase kTlb[] = {
    {"inside_the_assembly_folder", "/com/lib/Svc.dll", "", "/com/lib/", "/com/lib/types/Svc.tlb", "types/Svc.tlb"},
    {"elsewhere", "/com/lib/Svc.dll", "", "/com/lib/", "/other/Svc.tlb", "/other/Svc.tlb"},
    {"case_differs", "/com/lib/Svc.dll", "", "/com/lib/", "/com/LIB/Svc.tlb", "/com/LIB/Svc.tlb"},
    {"from_the_edit", "/com/lib/Svc.dll", "old.tlb", "old.tlb", "/com/lib/Svc.tlb", "Svc.tlb"},
};

class OrvRegSvcsTlbBrowse : public ::testing::TestWithParam<TlbCase> {};

TEST_P(OrvRegSvcsTlbBrowse, StartsAtTheAssemblyAndKeepsItsFolderRelative) {
  const TlbCase& c = GetParam();
  TRegsvcsAction action;
  action.setProperty("AssemblyFile", QString::fromLatin1(c.assembly));
  action.setProperty("TlbFileName", QString::fromLatin1(c.tlb));
  TToolPage p(&TRegSvcsFrame::staticMetaObject, &action);
  p.ui.choice = QString::fromLatin1(c.chosen);
  p.Click("btnTlbFileName");
  // Stops the test before calls[0] would index an empty list.
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select Type Library File"));
  EXPECT_EQ(p.ui.calls[0].initial, QLatin1String(c.startsAt));
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("TlbFileName").toString(), QLatin1String(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvRegSvcsTlbBrowse, ::testing::ValuesIn(kTlb),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvRegSvcsPage, TheAssemblyDialogIsNamed) {
  TRegsvcsAction action;
  TToolPage p(&TRegSvcsFrame::staticMetaObject, &action);
  p.Click("btnAssemblyFile");
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select Assembly to Register"));
}

}  // namespace
