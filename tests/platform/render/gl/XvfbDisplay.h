#pragma once
// A private X server for the rendering tests: starts Xvfb on a free display
// (Xvfb picks it and reports it back), points DISPLAY and SDL at it, and
// stops it at the end. With BUSLINE_TEST_DISPLAY set, that display is used
// instead and nothing is started.
#include <gtest/gtest.h>
#include <sys/types.h>

namespace rendertest {

class XvfbDisplay : public testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

  private:
    pid_t server_ = -1;
};

}  // namespace rendertest
