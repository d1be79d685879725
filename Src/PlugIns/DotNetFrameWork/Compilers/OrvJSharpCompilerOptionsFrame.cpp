/*
 * Describes the J# Options page as a field list for the shared fields frame. Captions need not
 * match the names beside them: MainClass is shown as "Main method", and the JCPA name-value field
 * has an empty caption. Renaming one does not require renaming the other.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerOptionsFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TJSharpCompilerOptionsFrame::TJSharpCompilerOptionsFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Options"),
          {Check("chkOptimize", "Optimize", "Optimize"), Defines(false),
           Edit("txtBaseAddress", "BaseAddress", "Base address"),
           Kind(F::CodePage, "txtCodePage", "CodePage", "Code page"), Edit("txtMainMethod", "MainClass", "Main method"),
           Check("chkNoLogo", "NoLogo", "Suppress compiler banner information"),
           Check("chkUTF8", "OutputInUTF8", "Display compiler output using UTF-8 encoding"),
           Check("chkDisableLang", "DisableLangExt", "Disable language extensions"),
           Kind(F::NameValues, "ValueListEditor1", "JCPA", "")},
          parent) {}
