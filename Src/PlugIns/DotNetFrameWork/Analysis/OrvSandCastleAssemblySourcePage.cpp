/*
 * Builds a page on which assemblies come either from a typed list or from a named file set, with
 * two radio buttons to choose. Subclasses pass in captions and property names, and the constructor
 * ties the controls to those properties through the binder. BeforeRead refills the combo so that a
 * stored name has an entry to match, and UpdateEnabling, installed as the binder's rule, greys out
 * the side not chosen.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleAssemblySourcePage.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/TOrvAction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

TSandCastleAssemblySourcePage::TSandCastleAssemblySourcePage(const QString& pageName, const QString& group,
                                                             const QString& specifyCaption, const char* useProperty,
                                                             const char* nameProperty, const char* listProperty,
                                                             const QString& filter, QWidget* parent)
    : TOrvAnalysisPage(pageName, parent),
      m_rbSpecify(Named(new QRadioButton(specifyCaption, this), "rbSpecify")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("Use FileSet"), this), "rbFileSet")),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")) {
  auto* box = new QGroupBox(group, this);
  m_grid = new QGridLayout(box);
  m_grid->addWidget(m_rbSpecify, 0, 0, 1, 3);
  // FileList puts its rows into the grid and hands back the edit through its last argument, so
  // both members are set here.
  m_lstAssemblies = FileList(m_grid, QString(), listProperty, filter, &m_edtAssembly);
  // rowCount() is read again for each widget, so each lands below whatever rows came before it.
  m_grid->addWidget(m_rbFileSet, m_grid->rowCount(), 0, 1, 3);
  m_grid->addWidget(m_cboFileSet, m_grid->rowCount(), 0, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  m_rbSpecify->setChecked(true);
  m_cboFileSet->setEnabled(false);
  // One bool stands for the pair. Just the chosen button is checked, as radio buttons under one
  // parent clear each other.
  m_binder.BindCustom(
      useProperty, [this](const QVariant& v) { (v.toBool() ? m_rbFileSet : m_rbSpecify)->setChecked(true); },
      [this] { return QVariant(m_rbFileSet->isChecked()); }, {m_rbSpecify, m_rbFileSet});
  m_binder.Bind(nameProperty, m_cboFileSet);
  m_binder.SetRule([this] { UpdateEnabling(); });
}

// The file sets are listed afresh at each read, before the stored name is selected.
void TSandCastleAssemblySourcePage::BeforeRead(TOrvAction* action) {
  m_cboFileSet->Populate(OrvFileSetDesignServicesFor(action, OrvFindServices(this)));
}

void TSandCastleAssemblySourcePage::UpdateEnabling() {
  const bool list = m_rbSpecify->isChecked();
  m_edtAssembly->setEnabled(list);
  m_lstAssemblies->setEnabled(list);
  m_cboFileSet->setEnabled(!list);
}
