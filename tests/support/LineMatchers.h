#pragma once
// Checks on lists of log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// LINES contains WANTED in this order (other lines may come between).
testing::AssertionResult containsInOrder(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& wanted);

}  // namespace testsupport
