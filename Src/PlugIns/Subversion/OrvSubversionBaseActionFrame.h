#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

#include <utility>

class QFormLayout;
class QLineEdit;
class TOrvAction;
class TOrvSubversionBaseAction;
class TSvnButtonEdit;

// The first page of every command action: the path and work-folder edits
// and the browse handlers the derived pages bind to their own edits.
// Derived pages place the inherited edits in their own tab order.
class TSubversionBaseActionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSubversionBaseActionFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return m_pageName; }

  // The handlers a derived page binds to its button edits; the edit that fired is the one changed.
  void GenericSinglePathClick(TSvnButtonEdit* edit);
  void GenericMultiPathClick(TSvnButtonEdit* edit);
  void GenericSingleURLClick(TSvnButtonEdit* edit);
  void GenericMultiURLClick(TSvnButtonEdit* edit);
  // The edit's browse button only while it holds no variable reference.
  void GenericPathChange(TSvnButtonEdit* edit);

protected:
  // bindBase False: the derived page binds Path and WorkFolder itself, where its write order needs them.
  TSubversionBaseActionFrame(QWidget* parent, const QString& pageName, bool bindBase);

  enum TBrowse { brNone, brFolder, brPaths, brURL, brURLs };
  // A button edit whose browse and second buttons run the handlers named; brNone hides a button.
  TSvnButtonEdit* ButtonEdit(const char* name, TBrowse button, TBrowse alt);
  void SetBrowse(TSvnButtonEdit* edit, TBrowse button, TBrowse alt);
  void AddRow(const QString& label, QWidget* control);
  void AddHeading(const QString& text);
  void AddWidget(QWidget* control);
  // A file, folder or URL row: appended, or placed above "Security" once that heading is on the
  // page, so the paths stay under the page's file and folder heading. The tab order stays that
  // of creation.
  void AddFileRow(const QString& label, QWidget* control);
  void AddFileWidget(QWidget* control);
  // The shared controls, created, placed and bound on first use.
  QLineEdit* AddRevision(const char* property = "Revision", bool emptyStart = false);
  QLineEdit* AddUser(const char* property = "UserName", const QString& label = QStringLiteral("User name :"));
  QLineEdit* AddPassword(const char* property = "Password");
  // The user name and password under "Security".
  void AddSecurity();
  // "--message" as lines under "Commit message".
  void AddMessage();
  // Source and Destination, placed and bound in that order.
  std::pair<TSvnButtonEdit*, TSvnButtonEdit*> AddSourceAndDestination(TBrowse sourceButton, TBrowse sourceAlt,
                                                                      TBrowse destinationButton,
                                                                      TBrowse destinationAlt);
  // "--targets" under "Options", browsing for a file.
  void AddTargets();
  void PlacePath(const QString& label = QStringLiteral("Path :"));
  void PlaceWorkFolder(const QString& label = QStringLiteral("Work folder :"));

  TOrvSubversionBaseAction* m_action = nullptr;
  TOrvPageBinder m_binder;
  TSvnButtonEdit* m_edtPath;
  TSvnButtonEdit* m_edtWorkFolder;
  QFormLayout* m_form;
  // The form row of the "Security" heading; -1 before it is added.
  int m_securityRow = -1;
  // The tab order is the order the page places its controls, whatever order they were made in.
  void FollowInTabs(QWidget* control);
  QWidget* m_lastInTabs = nullptr;

private:
  void Browse(TSvnButtonEdit* edit, TBrowse kind);
  void InitLayout();

  QString m_pageName;
};
