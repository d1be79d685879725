// A repository URL composed by the URL builder, for a local repository whose
// path holds a blank, checked out by a real orvrun through the real svn client.
#include "Forms/OrvDialogRunner.h"
#include "OrvFindControl.h"
#include "OrvSvnFixture.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryBuilder.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace {

// Follows one repository URL from the builder dialog to a finished checkout, with a blank in the
// repository path. The test creates and fills the repository with the real tools, has a modal
// driver fill in the dialog when GetSubversionURL shows it, and stores the resulting URL in a
// project that orvrun executes. The recorded arguments then show which form of the URL svn was
// given, and the checked-out file shows that it worked.
TEST(OrvRunSubversionUrl, ABuiltFileUrlWithABlankIsCheckedOut) {
  TOrvSvnRepo repo;
  ASSERT_FALSE(TOrvSvnRepo::RealSvn().isEmpty()) << "svn is not installed (scripts/setup.sh installs subversion)";
  const QString blankRepo = repo.Path(QStringLiteral("my repo"));
  QProcess admin;
  admin.start(QStringLiteral("svnadmin"), {QStringLiteral("create"), blankRepo});
  ASSERT_TRUE(admin.waitForFinished(60000) && admin.exitCode() == 0) << admin.readAllStandardError().toStdString();
  // The import gives the new repository one known file, whose content is compared again after the
  // checkout.
  repo.Tree().Add(QStringLiteral("seed/a.txt"), "alpha\n");
  int code = -1;
  repo.Svn({QStringLiteral("import"), QStringLiteral("-m"), QStringLiteral("seed"), repo.Path(QStringLiteral("seed")),
            QUrl::fromLocalFile(blankRepo).toString(QUrl::FullyEncoded)},
           {}, &code);
  ASSERT_EQ(code, 0);

  // The driver has to be in place before GetSubversionURL is called, because it fills in and
  // accepts the modal dialog that would otherwise wait for a user.
  OrvSetModalDriver([&](QDialog& d) {
    OrvFindControl<QComboBox>(d, "cboMethod")->setCurrentText(QStringLiteral("file"));
    OrvFindControl<QLineEdit>(d, "txtPath")->setText(blankRepo);
    return QDialog::Accepted;
  });
  QString url;
  const bool built = GetSubversionURL(nullptr, nullptr, url);
  // Clears the driver right away, before the assertion can leave the test, since it refers to
  // local variables.
  OrvSetModalDriver({});
  ASSERT_TRUE(built);
  // A percent sign marks variables in property values, so the builder writes the blank as %%20;
  // expansion during the run turns that back into %20.
  EXPECT_EQ(url, QStringLiteral("file://") + QString(blankRepo).replace(QStringLiteral(" "), QStringLiteral("%%20")));

  const QString out = repo.Path(QStringLiteral("out"));
  repo.Tree().Add(QStringLiteral("options.ini"), "[Subversion]\nSubversionPath=" + repo.BinDir().toUtf8() + "\n");
  repo.Tree().Add(QStringLiteral("p.orvproj"),
                  "<project><actions><action type=\"action.svn.checkout\"><property name=\"WorkFolder\">" +
                      repo.Path().toHtmlEscaped().toUtf8() + "</property><property name=\"Source\">" +
                      url.toHtmlEscaped().toUtf8() + "</property><property name=\"Destination\">" +
                      out.toHtmlEscaped().toUtf8() + "</property></action></actions></project>\n");
  QProcess run;
  run.start(QStringLiteral(ORVRUN_PATH), {repo.Path(QStringLiteral("p.orvproj")), QStringLiteral("--options"),
                                          repo.Path(QStringLiteral("options.ini"))});
  ASSERT_TRUE(run.waitForFinished(120000));
  const QString log = QString::fromUtf8(run.readAllStandardOutput());
  EXPECT_EQ(run.exitCode(), 0) << log.toStdString();
  // svn received the usual escape, not the doubled one the property stores.
  const QStringList args = repo.LastArgs();
  EXPECT_TRUE(args.contains(QUrl::fromLocalFile(blankRepo).toString(QUrl::FullyEncoded)))
      << args.join(' ').toStdString();
  QFile checkedOut(out + QStringLiteral("/a.txt"));
  ASSERT_TRUE(checkedOut.open(QIODevice::ReadOnly)) << log.toStdString();
  EXPECT_EQ(checkedOut.readAll(), QByteArray("alpha\n"));
}

}  // namespace
