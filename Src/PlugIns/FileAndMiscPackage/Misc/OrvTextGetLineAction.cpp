/*
 * Takes one line, the first, the last or one by index, out of a text file or a typed text and
 * stores it in a variable. Validate checks the settings at design time, while Execute checks again
 * what it depends on, because expansion and file contents are known only at run time. Execute
 * loads the text, expands it if asked, cuts it at the chosen separator and writes the variable as
 * its last step, so a failed run leaves the variable unchanged. PositionName supplies the wording
 * shared by the description and the messages.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineAction.h"

#include "Core/Sdk/OrvTextFiles.h"

TOrvTextGetLineAction::TOrvTextGetLineAction(QObject* parent) : TOrvAction(parent) {}

bool TOrvTextGetLineAction::Validate() {
  // Both checks run, so one pass can report both problems. The file name matters only when a file
  // is the source.
  if (m_useFile && m_fileName.isEmpty())
    AddError(QStringLiteral("FileName"), QStringLiteral("Input file not specified"));
  if (m_outVariable.isEmpty()) AddError(QStringLiteral("Variable"), QStringLiteral("Output variable not specified"));
  return TOrvAction::Validate();
}

QString TOrvTextGetLineAction::PositionName() const {
  switch (m_lineToGet) {
    case tlFirst: return QStringLiteral("First");
    case tlIndex: return QStringLiteral("Index ") + QString::number(m_lineIndex);
    // Last is also the answer for a value outside the enum, which matches how Execute picks the
    // line.
    case tlLast: break;
  }
  return QStringLiteral("Last");
}

QString TOrvTextGetLineAction::GetFormattedDescription() {
  // The three values are filled in by one arg call, so a "%1" inside a file name is not replaced
  // again. "%%3%" puts percent signs around the name: variable Out gives "output to [%Out%]".
  return QStringLiteral("Get [%1] from [%2], output to [%%3%]")
      .arg(PositionName(), m_useFile ? m_fileName : QStringLiteral("text list"), m_outVariable);
}

void TOrvTextGetLineAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  list << QStringLiteral("FileName=Filename") << QStringLiteral("UseFile=Use Input File")
       << QStringLiteral("SourceText=Source Text") << QStringLiteral("ExpandVars=Expand Variables")
       << QStringLiteral("SortType=Sort Method") << QStringLiteral("Ascending=Ascending Order")
       << QStringLiteral("OutVariable=Variable") << QStringLiteral("LineToGet=Line To Get")
       << QStringLiteral("LineIndex=Line Index") << QStringLiteral("LineSepType=Seperator Type")
       << QStringLiteral("CustomLineSepChar=Custom Seperator Char");
}

void TOrvTextGetLineAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("FileName=Specify the name of a text file to read")
       << QStringLiteral(
              "UseFile=Check this option to read from a text file, otherwise enter text to sort in Source Text")
       << QStringLiteral("SourceText=The text list to sort")
       << QStringLiteral("ExpandVars=Check this option to expand variables in the source text")
       << QStringLiteral("Ascending=Check this to sort in ascending order, otherwise sort in descending order.")
       << QStringLiteral("OutVariable=Specify the variable to write the resultant sorted text to")
       << QStringLiteral(
              "LineToGet=The line type of return. Allows for getting the first, last or a specific index line.")
       << QStringLiteral("LineIndex=The index line to return if index line type is choosen.")
       << QStringLiteral("LineSepType=The type of seperator to use to determine a line has been counted in the list.")
       << QStringLiteral(
              "CustomLineSepChar=The custom seperator character to use to determine a line has been counted.");
}

bool TOrvTextGetLineAction::Execute() {
  if (m_outVariable.isEmpty()) {
    SendMessage(QStringLiteral("Output variable not set"), stError);
    return false;
  }
  static const QString separators[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"),
                                       QStringLiteral("\t")};
  // The array is indexed by the separator type, so its order is tied to the enum values. The
  // custom type is handled first because it has no entry there.
  const QString separator = m_lineSepType == tlsCustom ? QString(m_customLineSepChar) : separators[m_lineSepType];
  QString text;
  if (m_useFile) {
    QString path;
    if (!TryExpandExpression(QStringLiteral("FileName"), m_fileName, true, path)) return false;
    try {
      text = TFileReader::LoadFromFile(path, fmShareDenyWrite);
    } catch (const EFailAction& e) {
      SendMessage(QStringLiteral("Unable to load [%1]. Error that occurred [%2]").arg(path, e.Message()), stError);
      return false;
    }
    SendMessage(QStringLiteral("Loaded text from [") + path + QStringLiteral("]."));
  } else {
    text = m_sourceText;
    SendMessage(QStringLiteral("Loaded text."));
  }
  const QString position = PositionName();
  if (text.isEmpty()) {
    SendMessage(QStringLiteral("Unable to read line [%1]. No text was provided.").arg(position), stError);
    return false;
  }
  // Expansion applies to text from a file as well as typed text, and runs before splitting, so
  // separators inside expanded values create extra lines.
  if (m_expandVars && !TryExpandExpression(QStringLiteral("Source Text"), text, true, text)) return false;
  // Splitting at an empty string would cut between all characters, so this case has to stop here.
  if (separator.isEmpty()) {
    SendMessage(QStringLiteral("Not text was found at index [0]"), stError);
    return false;
  }
  // Makes sure that each line ends in a separator. "a\nb" and "a\nb\n" both split into "a", "b"
  // and an empty piece, which counts as two lines.
  if (!text.endsWith(separator)) text += separator;
  const QStringList items = text.split(separator);  // the last piece is the empty one after the final separator
  const qsizetype separatorCount = items.size() - 1;
  // Indexes start at 0. With two lines, index 1 and "last" both give the second one.
  const qsizetype wanted = m_lineToGet == tlFirst ? 0 : m_lineToGet == tlIndex ? m_lineIndex : separatorCount - 1;
  // A negative index or one past the end yields an empty string instead of reading outside the
  // list. An existing but blank line ends in the same error below, so "a\n\n" fails for "last".
  const QString item = wanted >= 0 && wanted < separatorCount ? items[wanted] : QString();
  if (item.isEmpty()) {
    SendMessage(QStringLiteral("Not text was found at index [%1]").arg(wanted), stError);
    return false;
  }
  SetVariable(m_outVariable, item);
  SendMessage(QStringLiteral("Text at [%1] position is [%2]").arg(position, item), stSuccess);
  return true;
}
