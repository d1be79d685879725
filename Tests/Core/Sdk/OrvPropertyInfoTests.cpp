// The inspector lists built from one table per action.
#include "Core/Sdk/OrvPropertyInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyTable, OneTableGivesBothListsInTheirOwnOrder) {
  const TOrvPropertyTable table = {
      {"[Files]"},
      {"Spec", "File Spec", "The files to take"},
      {"Quiet", "Quiet", {}},
      {"Wait", "Wait", {}},
      {"Hidden", {}, "Help only"},
      {"[Logging]"},
      // Help placed apart from its caption keeps an older order of the help list.
      {"Wait", {}, "Wait for the end"},
  };
  QStringList alias{"Base=Inherited"};
  OrvAppendPropertyAlias(alias, table);
  EXPECT_EQ(alias,
            (QStringList{"Base=Inherited", "[Files]", "Spec=File Spec", "Quiet=Quiet", "Wait=Wait", "[Logging]"}));
  QStringList help;
  OrvAppendPropertyHelp(help, table);
  EXPECT_EQ(help, (QStringList{"Spec=The files to take", "Hidden=Help only", "Wait=Wait for the end"}));
}

}  // namespace
