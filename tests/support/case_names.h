#pragma once
// Parameterised cases named by their `name` field, the one way the tests
// name their cases.
#include <gtest/gtest.h>

#include <string>

namespace tav::test {

struct ByName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

}  // namespace tav::test
