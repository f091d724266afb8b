/*
 * Checks that a deadline started an hour ahead has not expired, while one restarted an hour back
 * has.
 */
#include "platform/CoarseDeadline.h"

#include <gtest/gtest.h>

TEST(CoarseDeadline, AnHourOffHasNotPassedAndAnHourAgoHas)
{
    CoarseDeadline deadline;
    deadline.start(3600 * 1000);
    EXPECT_FALSE(deadline.hasExpired());
    deadline.start(-3600 * 1000);
    EXPECT_TRUE(deadline.hasExpired());
}
