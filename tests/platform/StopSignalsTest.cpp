#include "platform/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace zubo {
namespace {

class StopSignalsTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { StopSignals::Reset(); }
};

// The signal is only noted: the process lives on, for its loop to quit the ordinary way.
TEST_P(StopSignalsTest, SignalIsNotedAndTheProcessGoesOn) {
    StopSignals::Install();
    StopSignals::Reset();
    ASSERT_FALSE(StopSignals::Requested());
    ASSERT_EQ(std::raise(GetParam()), 0);
    EXPECT_TRUE(StopSignals::Requested());
    EXPECT_EQ(StopSignals::Received(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& param) { return std::string(StopSignals::Name(param.param)); });

}  // namespace
}  // namespace zubo
