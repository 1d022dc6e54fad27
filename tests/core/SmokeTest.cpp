/*
 * Starts a test station and checks that row 25 then holds the suspension banner.
 */
#include <gtest/gtest.h>

#include "core/Startup.h"
#include "support/TestStation.h"

TEST(StartUp, ShowsTheSuspendedBanner) {
    tavr::test::TestStation t;
    tavr::startUp(t.s);
    EXPECT_EQ(t.row(25), " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |*** ");
}
