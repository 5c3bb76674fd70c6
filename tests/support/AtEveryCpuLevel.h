// Test helper for GoogleTest suites that run at every CPU level this machine runs (apart from
// ForcedCpuLevel.h, which fuzz targets include without GoogleTest).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ForcedCpuLevel.h"

namespace vantrel::test {

// A test that runs once at every CPU level this machine runs, the level forced for its length:
// INSTANTIATE_TEST_SUITE_P(Supported, Fixture, testing::ValuesIn(SupportedCpuLevels()), LevelName).
class AtEveryCpuLevel : public testing::TestWithParam<CpuLevel> {
protected:
    void SetUp() override { ASSERT_TRUE(forced_.forced()) << CpuLevelName(GetParam()); }

private:
    ForcedCpuLevel forced_{GetParam()};
};

// The test name of a level: its word.
inline std::string LevelName(const testing::TestParamInfo<CpuLevel>& param) { return CpuLevelName(param.param); }

}  // namespace vantrel::test
