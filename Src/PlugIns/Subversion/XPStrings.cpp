/*
 * Wraps a QStringList in a cursor that steps both ways and adds items by sort and duplicate rules.
 * The factories choose between a new list the wrapper deletes and one passed in, and XPAdd reaches
 * the rules through the interface.
 */
#include "PlugIns/Subversion/XPStrings.h"

#include <algorithm>

namespace {

class TIStrings : public IXPStrings {
public:
  TIStrings(QStringList* strings, bool owned, bool sorted, TXPDuplicates duplicates)
      : m_strings(strings), m_owned(owned), m_sorted(sorted), m_duplicates(duplicates) {}
  ~TIStrings() override {
    if (m_owned) delete m_strings;
  }
  TIStrings(const TIStrings&) = delete;
  TIStrings& operator=(const TIStrings&) = delete;

  QStringList& Strings() override { return *m_strings; }
  const QStringList& Strings() const override { return *m_strings; }

  void Start() override { m_current = -1; }
  // m_current is the index of the item last returned, so the cursor moves before it reads. With
  // three items, two Next calls leave it at 1 and Previous then gives item 0.
  bool Next(QString& item) override {
    if (m_current + 1 >= m_strings->size()) return false;
    item = m_strings->at(++m_current);
    return true;
  }
  void End() override { m_current = m_strings->size(); }
  bool Previous(QString& item) override {
    if (m_current - 1 < 0 || m_current - 1 >= m_strings->size()) return false;
    item = m_strings->at(--m_current);
    return true;
  }

  void Add(const QString& item) {
    if (!m_sorted) {
      if (m_duplicates == TXPDuplicates::Ignore && m_strings->contains(item)) return;
      m_strings->append(item);
      return;
    }
    // The binary search relies on the list already being in order. It lands on the first item not
    // less than the new one, so an equal item can only be there.
    const auto at = std::lower_bound(m_strings->begin(), m_strings->end(), item);
    if (m_duplicates == TXPDuplicates::Ignore && at != m_strings->end() && *at == item) return;
    m_strings->insert(at, item);
  }

private:
  QStringList* m_strings;
  bool m_owned;
  bool m_sorted;
  TXPDuplicates m_duplicates;
  qsizetype m_current = -1;
};

}  // namespace

std::unique_ptr<IXPStrings> CreateXPStrings(bool isSorted, TXPDuplicates duplicates) {
  return std::make_unique<TIStrings>(new QStringList, true, isSorted, duplicates);
}

std::unique_ptr<IXPStrings> CreateXPStrings(QStringList* strings, bool isOwner) {
  if (!strings) return CreateXPStrings();
  return std::make_unique<TIStrings>(strings, isOwner, false, TXPDuplicates::Accept);
}

// Implementations other than TIStrings get a plain append.
void XPAdd(IXPStrings& strings, const QString& item) {
  if (auto* own = dynamic_cast<TIStrings*>(&strings))
    own->Add(item);
  else
    strings.Strings().append(item);
}
