/*
 * Builds the C# compiler's options page from field descriptions, mixing plain switches and edits
 * with a field of its own kind for the code page.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerOptionsFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

// The alignment list is fixed: "Default" and then the powers of two from 512 to 8192.
// Defines(false) comes from the shared helpers, while the code page uses a kind of its own instead
// of a plain edit.
TCSharpCompilerOptionsFrame::TCSharpCompilerOptionsFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Options"),
          {Combo("cbFileAlign", "FileAlign", "File alignment", {"Default", "512", "1024", "2048", "4096", "8192"}),
           Check("chkOptimize", "Optimize", "Optimize"), Defines(false),
           Edit("txtBaseAddress", "BaseAddress", "Base address"),
           Kind(F::CodePage, "txtCodePage", "CodePage", "Code page"), Edit("txtMainMethod", "MainClass", "Main method"),
           Check("chkIncremental", "Incremental", "Enable incremental compilation"),
           Check("chkNoConfig", "NoConfig", "Do not compile with the csc.rsp file (/noconfig)"),
           Check("chkNoLogo", "NoLogo", "Suppress compiler banner information"),
           Check("chkUnsafe", "CompileUnsafe", "Enable unsafe mode"),
           Check("chkUTF8", "OutputInUTF8", "Display compiler output using UTF-8 encoding")},
          parent) {}
