#include <gtest/gtest.h>

#include "core/NumberText.h"

TEST(NumberText, Forms) { EXPECT_EQ(tavr::numberText(0.5), " .5 "); }
