#pragma once

#include <ostream>

namespace OrvTest {

// Table rows print as their names in test listings and failure output.
// GoogleTest looks PrintTo up by argument-dependent lookup, so a test file
// brings this into its rows' namespace with `using OrvTest::PrintTo;`.
template <class TRow>
requires requires(const TRow& row, std::ostream& os) { os << row.name; }
void PrintTo(const TRow& row, std::ostream* os) { *os << row.name; }

}  // namespace OrvTest
