// Names the cases of a parameterised test after the `name` field of their parameter.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return info.param.name;
    }
};

}  // namespace testing_support
