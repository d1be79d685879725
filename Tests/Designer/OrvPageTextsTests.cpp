// Every page of every action and every option page, as the designer shows them: no label shows an
// accelerator's ampersand ("Locale &ID:" without a buddy shows the "&", "Help && Manual" two).
#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Sdk/TOrvAction.h"
#include "Designer/OrvActionDialog.h"
#include "Designer/OrvDesignerHost.h"
#include "OrvFakeUIServices.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include <memory>

namespace {

// A label without a buddy draws its text as it stands: "&&" and "&" before a letter show.
QStringList AmpersandsShown(QWidget& root, const QString& where) {
  static const QRegularExpression shown(QStringLiteral("&&|&\\w"));
  QStringList found;
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (label->buddy() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) continue;
    if (label->text().contains(shown)) found << where + QStringLiteral(": \"") + label->text() + u'"';
  }
  return found;
}

TEST(OrvPageTexts, NoLabelShowsAnAcceleratorsAmpersand) {
  TOrvTempTree tree;
  TOrvScopedEnv plugins("ORV_PLUGIN_PATH", QByteArray(ORV_PLUGIN_DIR));
  TOrvDesignerHost host(tree.Path(QStringLiteral("options.ini")));
  ASSERT_TRUE(host.Problems().isEmpty()) << host.Problems().join(u'\n').toStdString();
  const TOrvActionService& actions = host.Host().ActionService();
  ASSERT_GT(actions.Actions().size(), 100u) << "the packages were not found in " ORV_PLUGIN_DIR;
  TOrvFakeUIServices ui;
  QStringList found;
  for (const TOrvRegisteredAction& registered : actions.Actions()) {
    std::unique_ptr<TOrvAction> action(TOrvActionService::CreateAction(registered.actionClass));
    ASSERT_TRUE(action);
    TOrvActionDialog dialog(actions, action.get(), nullptr, &ui.Services());
    for (QWidget* page : dialog.Pages())
      found += AmpersandsShown(*page, action->TypeId() + u'/' + qobject_cast<IPropertyPage*>(page)->PageName());
  }
  TOrvOptionsDialog options(host.Host().OptionsService(), nullptr, &ui.Services());
  found += AmpersandsShown(options, QStringLiteral("options"));
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace
