/*
 * Edits resgen's output, type assembly and working directory, plus an optional strongly typed
 * class. The class settings are linked to the check box that asks for the class file.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TResGenFrame::TResGenFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  File(QStringLiteral("Output file"), "OutputFile",
       QStringLiteral("Resources (*.resources)|*.resources|ResX Files (*.resx)|*.resx|Text Files (*.txt)|*.txt|All "
                      "Files (*.*)|*.*"))
      ->setToolTip(QStringLiteral("Ignored if using multiple input files"));
  File(QStringLiteral("Type assembly"), "TypeAssemblyFileName", QStringLiteral("Assemblies|*.dll;*.exe|All Files|*.*"));
  QCheckBox* create = Check(QStringLiteral("Create a strongly-typed resource class file"), "CreateClassFile");
  QComboBox* language = new QComboBox(this);
  language->addItems({QStringLiteral("C#"), QStringLiteral("VisualBasic")});
  AddRow(QStringLiteral("Language"), language);
  // Matching ignores case, so "visualbasic" selects the second item. Empty or unknown text falls
  // back to C#, and the next write then stores "C#".
  m_binder.BindCustom(
      "ClassLanguage",
      [language](const QVariant& v) {
        const int at = language->findText(v.toString(), Qt::MatchFixedString);
        language->setCurrentIndex(at < 0 ? 0 : at);
      },
      [language] { return QVariant(language->currentText()); });
  // The rows are created inside this list. Braces guarantee left-to-right evaluation, so they
  // appear as namespace, class, file and public class.
  EnableWith(create, {language, Edit(QStringLiteral("Namespace"), "Namespace"),
                      Edit(QStringLiteral("Class"), "StrongClassName"),
                      File(QStringLiteral("File"), "ClassFileName", kResourceFilter),
                      Check(QStringLiteral("Public Class"), "IsPublicClass")});
  Folder(QStringLiteral("Working directory"), "WorkingDirectory", QStringLiteral("Select Directory"));
}
