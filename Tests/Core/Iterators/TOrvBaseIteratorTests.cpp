/*
 * Tests the loop of the base iterator with a list-backed subclass that counts its hook calls and a
 * child action that records the variable on each run. A run calls BeforeFirstIteration, which sets
 * the count, then for each pass fetches the value, runs the children and calls AfterEachIteration,
 * and closes with AfterLastIteration. Most tests build the iterator through the fixture, run it as
 * a project and compare the recorded values; callbacks in the child or the hook fail, stop, reset
 * or lengthen the loop midway.
 */
#include "Core/Sdk/TOrvBaseIterator.h"

#include "Core/Host/OrvProjectRunner.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Iterates a fixed list; hooks let a test fail or change the list at chosen points.
class TListIterator : public TOrvBaseIterator {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TListIterator(QObject* parent = nullptr) : TOrvBaseIterator(parent) {}

  QStringList entries;
  bool beforeResult = true;
  // Runs after the children of a pass and may throw or change the entries; left empty, it does
  // nothing.
  std::function<void(TListIterator&)> afterEach;
  int beforeCalls = 0;
  int afterEachCalls = 0;
  int afterLastCalls = 0;

  using TOrvBaseIterator::SetAssignsOwnVariables;
  using TOrvBaseIterator::SetIterationCount;

protected:
  bool BeforeFirstIteration() override {
    ++beforeCalls;
    // The count has to be set before the loop starts, since the base class learns the number of
    // passes from it.
    SetIterationCount(static_cast<int>(entries.size()));
    return beforeResult;
  }
  // Iterations count from 1, so pass 1 reads entry 0. The iteration count must not exceed the
  // number of entries, or the access is out of range.
  void GetCurrentValue(QVariant& value) override { value = entries.at(GetCurrentIteration() - 1); }
  void AfterEachIteration() override {
    ++afterEachCalls;
    if (afterEach) afterEach(*this);
  }
  void AfterLastIteration() override { ++afterLastCalls; }
};

// Records the iterator variable each time it runs; may act on its iterator.
class TRecordChild : public TOrvAction {
  Q_OBJECT
public:
  // The child writes into the caller's list, which must outlive it. Without a callback it always
  // succeeds.
  explicit TRecordChild(QStringList* seen, std::function<bool(TRecordChild&)> act = {})
      : m_seen(seen), m_act(std::move(act)) {}
  bool Execute() override {
    *m_seen << GetVariableValue(QStringLiteral("Item")).toString();
    // The value is recorded before the callback runs, so seen.size() inside a callback already
    // includes the current entry.
    return m_act ? m_act(*this) : true;
  }

private:
  QStringList* m_seen;
  std::function<bool(TRecordChild&)> m_act;
};

class BaseIteratorTest : public ::testing::Test {
protected:
  // Returns a plain pointer while the fixture keeps ownership; a second call would replace the
  // iterator and leave the earlier pointer dangling.
  TListIterator* MakeIterator(const QStringList& entries, std::function<bool(TRecordChild&)> act = {}) {
    m_iterator = host.Create<TListIterator>();
    m_iterator->SetOrvVariable(QStringLiteral("Item"));
    m_iterator->entries = entries;
    m_iterator->AddChildAction(new TRecordChild(&seen, std::move(act)));
    return m_iterator.get();
  }
  bool RunProject() {
    // Each call makes a new runner over the same context and iterator, so state left by one run is
    // visible to the next.
    TOrvProjectRunner runner(host.Context());
    return runner.Run({m_iterator.get()});
  }
  QString Item() const { return host.Var(QStringLiteral("Item")).toString(); }

  // Members are destroyed in reverse order, so the iterator goes before the list its child points
  // to and before the host.
  TOrvTestHost host;
  QStringList seen;
  std::unique_ptr<TListIterator> m_iterator;
};

TEST_F(BaseIteratorTest, ChildrenRunOncePerEntryWithTheVariableSet) {
  TListIterator* it = MakeIterator({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  ASSERT_TRUE(RunProject()) << qPrintable(host.Log().Dump());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  EXPECT_EQ(it->beforeCalls, 1);
  EXPECT_EQ(it->afterEachCalls, 3);
  EXPECT_EQ(it->afterLastCalls, 1);
  // The counter stays at the last pass after the loop, and the variable likewise keeps the last
  // entry.
  EXPECT_EQ(it->GetCurrentIteration(), 3);
  EXPECT_FALSE(it->IsLooping());
  EXPECT_EQ(Item(), QStringLiteral("c"));
}

TEST_F(BaseIteratorTest, EmptyListRunsNoChildAndSucceeds) {
  TListIterator* it = MakeIterator({});
  ASSERT_TRUE(RunProject());
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(it->afterEachCalls, 0);
  // The closing hook runs even when there was no pass at all.
  EXPECT_EQ(it->afterLastCalls, 1);
}

TEST_F(BaseIteratorTest, IteratorWithoutChildrenStillSetsTheVariableEachTime) {
  m_iterator = host.Create<TListIterator>();
  m_iterator->SetOrvVariable(QStringLiteral("Item"));
  m_iterator->entries = {QStringLiteral("x"), QStringLiteral("y")};
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(m_iterator->afterEachCalls, 2);
  EXPECT_EQ(Item(), QStringLiteral("y"));
}

TEST_F(BaseIteratorTest, FalseBeforeFirstIterationFailsWithoutIterating) {
  TListIterator* it = MakeIterator({QStringLiteral("a")});
  it->beforeResult = false;
  EXPECT_FALSE(RunProject());
  EXPECT_TRUE(seen.isEmpty());
  // A refused start skips the closing hook too, in contrast to an empty list.
  EXPECT_EQ(it->afterLastCalls, 0);
}

TEST_F(BaseIteratorTest, FailureAfterChildrenFailsTheLoopAndKeepsTheLastValue) {
  TListIterator* it = MakeIterator({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  it->afterEach = [](TListIterator& self) {
    // Thrown after the children of pass 2 have run, so "b" is recorded and "c" is never reached.
    // The exception's text becomes the logged error.
    if (self.GetCurrentIteration() == 2) throw EIteratorException(QStringLiteral("The folder vanished"));
  };
  EXPECT_FALSE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("The folder vanished"), stError)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(Item(), QStringLiteral("b"));
  EXPECT_FALSE(it->IsLooping());
}

TEST_F(BaseIteratorTest, ExitLoopEndsAfterTheCurrentEntry) {
  // Declared before the lambda so that it can be captured by reference; it is assigned before any
  // child runs.
  TListIterator* it = nullptr;
  it = MakeIterator({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, [&](TRecordChild&) {
    // On the second child run the list holds "a" and "b". The request lets that pass finish and
    // still counts as a successful loop, closing hook included.
    if (seen.size() == 2) QMetaObject::invokeMethod(it, "ExitLoop");
    return true;
  });
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(it->afterLastCalls, 1);
}

// Scripts reach Reset through the meta-object; the loop then ends and a later run starts over.
TEST_F(BaseIteratorTest, ResetFromAChildEndsTheLoopAndTheNextRunStartsOver) {
  TListIterator* it = nullptr;
  // Limits the reset to the first child run; otherwise the second run would also end after "a".
  bool resetOnce = true;
  it = MakeIterator({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, [&](TRecordChild&) {
    if (resetOnce) {
      EXPECT_TRUE(QMetaObject::invokeMethod(it, "Reset"));
    }
    resetOnce = false;
    return true;
  });
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen, QStringList{QStringLiteral("a")});
  seen.clear();
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(BaseIteratorTest, StopRequestEndsTheLoop) {
  MakeIterator({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, [&](TRecordChild&) {
    host.Context().Stop().Signal();
    return true;
  });
  // The result is left unchecked; what matters is that no child runs after the one that signalled
  // the stop.
  RunProject();
  EXPECT_EQ(seen, QStringList{QStringLiteral("a")});
}

TEST_F(BaseIteratorTest, RunAfterAFailedChildStartsFromTheFirstEntry) {
  bool fail = true;
  // The child fails on its second entry while the flag is set. The second run must begin at "a"
  // again rather than resume at "b", and must call BeforeFirstIteration anew.
  TListIterator* it = MakeIterator({QStringLiteral("a"), QStringLiteral("b")},
                                   [&](TRecordChild&) { return !(fail && seen.size() == 2); });
  EXPECT_FALSE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  fail = false;
  seen.clear();
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(it->beforeCalls, 2);
}

TEST_F(BaseIteratorTest, EntriesAddedDuringTheLoopAreIterated) {
  TListIterator* it = MakeIterator({QStringLiteral("a")});
  it->afterEach = [](TListIterator& self) {
    // Starting with one entry, pass 1 raises the count to 2 and pass 2 to 3; pass 3 adds nothing
    // and the loop ends. The base class must therefore look at the count again after each pass.
    if (self.entries.size() < 3) {
      self.entries << QStringLiteral("more");
      self.SetIterationCount(static_cast<int>(self.entries.size()));
    }
  };
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a"), QStringLiteral("more"), QStringLiteral("more")}));
}

TEST_F(BaseIteratorTest, ExceptionBeforeTheLoopFailsWithItsMessage) {
  class TThrowing : public TListIterator {
  protected:
    bool BeforeFirstIteration() override { throw EIteratorException(QStringLiteral("No list")); }
  } iterator;
  // This iterator is created on the stack rather than by the host, so its context has to be set by
  // hand.
  iterator.SetContext(&host.Context());
  iterator.SetOrvVariable(QStringLiteral("Item"));
  EXPECT_FALSE(host.Run(iterator));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("No list"), stError));
  EXPECT_FALSE(iterator.IsLooping());
}

TEST_F(BaseIteratorTest, ReadOnlyVariableFailsTheIteration) {
  MakeIterator({QStringLiteral("a")});
  // Defined before the run, so assigning the first entry already fails and the child is never
  // reached.
  host.Context().Variables().Define(QStringLiteral("Item"), QStringLiteral("fixed"), true);
  EXPECT_FALSE(RunProject());
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(BaseIteratorTest, ValidateRequiresTheVariableUnlessTheIteratorSetsItsOwn) {
  TListIterator* it = MakeIterator({});
  EXPECT_TRUE(host.Validate(*it).isEmpty());
  it->SetOrvVariable(QString());
  EXPECT_EQ(host.Validate(*it),
            QStringList{QStringLiteral("Iterator Variable: The iterator variable has not been set")});
  // An iterator that sets its own variables has no use for the single one, so leaving it blank is
  // no longer an error.
  it->SetAssignsOwnVariables(true);
  EXPECT_TRUE(host.Validate(*it).isEmpty());
}

TEST_F(BaseIteratorTest, IteratorSettingItsOwnVariablesLeavesOrvVariableAlone) {
  TListIterator* it = MakeIterator({QStringLiteral("a")});
  it->SetAssignsOwnVariables(true);
  host.SetVar(QStringLiteral("Item"), QStringLiteral("before"));
  ASSERT_TRUE(RunProject());
  // The child still reads "Item" and finds the earlier value; had the base class assigned it, "a"
  // would be recorded.
  EXPECT_EQ(seen, QStringList{QStringLiteral("before")});
}

}  // namespace

#include "TOrvBaseIteratorTests.moc"
