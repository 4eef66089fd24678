#pragma once
// Parameterised tests read as a list of cases: each case names itself with a `name` member.
//   INSTANTIATE_TEST_SUITE_P(Cells, KeyTest, ::testing::ValuesIn(cases), CaseName<KeyCase>);
// Give the case type a PrintTo as well, so that a failure shows the case rather than its bytes.

#include <gtest/gtest.h>

#include <string>

namespace orrelwick::testing {

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

} // namespace orrelwick::testing
