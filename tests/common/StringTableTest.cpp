/*
 * Builds a StringTable from three entries and checks lookup by id, an empty text and false
 * contains for an absent id, and the ids listed as 160, 1160, 2160.
 */
#include "common/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, FindsTextsByIdAndAnswersEmptyForMissingIds)
{
    const StringEntry entries[] = {{160, "Emissivity"}, {1160, "Emissionsgrad"}, {2160, "Emisividad"}};
    const StringTable table(entries);
    EXPECT_EQ(table.text(1160), QString::fromUtf8("Emissionsgrad"));
    EXPECT_TRUE(table.text(161).isEmpty());
    EXPECT_FALSE(table.contains(161));
    EXPECT_EQ(table.ids(), (QList<int>{160, 1160, 2160}));
}
