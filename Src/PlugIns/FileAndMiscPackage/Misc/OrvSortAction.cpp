/*
 * Sorts or shuffles lines of text and stores the result in a variable. Execute takes the text from
 * a file or from the action's own property, splits it into lines, hands them to Sort and joins
 * them again. Sort picks one comparison function by type and uses it for both directions, while
 * the random type bypasses comparison altogether. SortWording supplies the wording shared by the
 * description and the final message.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortAction.h"

#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Only a to z fold, as the ordinal comparison the sort promises.
int CompareAsciiFolded(const QString& a, const QString& b) {
  const qsizetype n = qMin(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    // Folding goes to upper case, which matters for the characters between the two alphabets: an
    // underscore (95) sorts after "a", which is compared as 65.
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return x < y ? -1 : 1;
  }
  // When one string is the start of the other the shorter comes first, so "ab" precedes "abc".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

TOrvSortAction::TOrvSortAction(QObject* parent) : TOrvAction(parent) {}

void TOrvSortAction::Sort(QStringList& lines, TOrvSortType type, bool ascending) {
  if (type == stRandom) {
    QRandomGenerator random(quint32(lines.size()) + quint32(QDateTime::currentMSecsSinceEpoch()));
    // Swaps each place, from the last down, with a random one at or before it. With three lines
    // the first draw is from 0 to 2 and the next from 0 to 1; a line may stay where it is. An
    // empty list skips the loop.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) lines.swapItemsAt(i, random.bounded(qint64(i) + 1));
    return;
  }
  std::function<int(const QString&, const QString&)> compare;
  switch (type) {
    case stNatural: compare = XPSortCompareStrings; break;
    case stASCII: compare = CompareAsciiFolded; break;
    // Compares by character code, so "Z" (90) comes before "a" (97).
    default: compare = [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); };
  }
  // Lines that compare equal keep their input order. Descending swaps the arguments rather than
  // negating the result, since negation would make equal lines count as less than each other,
  // which the sort does not allow.
  std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
    return ascending ? compare(a, b) < 0 : compare(b, a) < 0;
  });
}

// An input file is demanded only when file input is on; an empty source text is not an error.
bool TOrvSortAction::Validate() {
  if (m_useFile && m_fileName.isEmpty())
    AddError(QStringLiteral("FileName"), QStringLiteral("Input file not specified"));
  if (m_outVariable.isEmpty()) AddError(QStringLiteral("Variable"), QStringLiteral("Output variable not specified"));
  return TOrvAction::Validate();
}

QString TOrvSortAction::SortWording() const {
  // Has to return before the table below is indexed, as the table has no entry for the random
  // type.
  if (m_sortType == stRandom) return QStringLiteral("randomly");
  // Indexed by the sort type's value, so the order of the texts must follow the enum, and a new
  // type needs its own entry.
  static const char* kinds[] = {" natural order", " ASCII order", " case sensitive ASCII order"};
  return QStringLiteral("in ") + (m_ascending ? QStringLiteral("ascending") : QStringLiteral("descending")) +
         QLatin1String(kinds[m_sortType]);
}

// Shows the file name as entered, before any variables in it are expanded.
QString TOrvSortAction::GetFormattedDescription() {
  return QStringLiteral("Sort ") +
         (m_useFile ? QStringLiteral("file [") + m_fileName + QStringLiteral("] ") : QStringLiteral("text list ")) +
         SortWording() + QStringLiteral(", output to %") + m_outVariable + QStringLiteral("%");
}

// Each entry pairs a property name with its caption, separated by an equals sign; the name on the
// left must match the property.
void TOrvSortAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  list << QStringLiteral("FileName=FileName") << QStringLiteral("UseFile=Use Input File")
       << QStringLiteral("SourceText=Source Text") << QStringLiteral("ExpandVars=Expand Variables")
       << QStringLiteral("SortType=Sort Method") << QStringLiteral("Ascending=Ascending Order")
       << QStringLiteral("OutVariable=Variable");
}

void TOrvSortAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral("FileName=Specify the name of a text file to read")
       << QStringLiteral(
              "UseFile=Check this option to read from a text file, otherwise enter text to sort in Source Text")
       << QStringLiteral("SourceText=The text list to sort")
       << QStringLiteral("ExpandVars=Check this option to expand variables in the source text")
       << QStringLiteral("SortType=Choose the sorting algorithm.  Natural sorts like Explorer.")
       << QStringLiteral("Ascending=Check this to sort in ascending order, otherwise sort in descending order.")
       << QStringLiteral("OutVariable=Specify the variable to write the resultant sorted text to");
}

bool TOrvSortAction::Execute() {
  if (m_outVariable.isEmpty()) {
    SendMessage(QStringLiteral("Output variable not set"), stError);
    return false;
  }
  QStringList lines;
  if (m_useFile) {
    QString path;
    if (!TryExpandExpression(QStringLiteral("FileName"), m_fileName, true, path)) return false;
    lines = OrvSplitTextLines(TFileReader::LoadFromFile(path));
    SendMessage(QStringLiteral("Loaded text from %1, %2 lines found").arg(path).arg(lines.size()));
  } else {
    // Starts as the raw text, so with expansion switched off the source is sorted exactly as
    // entered.
    QString text = m_sourceText;
    if (m_expandVars && !TryExpandExpression(QStringLiteral("Source Text"), m_sourceText, true, text)) return false;
    lines = OrvSplitTextLines(text);
    SendMessage(QStringLiteral("Loaded text, %1 lines found").arg(lines.size()));
  }
  Sort(lines, m_sortType, m_ascending);
  // Lines are joined with CR LF whatever breaks the input had, and none is added after the last
  // line.
  SetVariable(m_outVariable, lines.join(QStringLiteral("\r\n")));
  SendMessage(QStringLiteral("Text sorted ") + SortWording(), stSuccess);
  return true;
}
