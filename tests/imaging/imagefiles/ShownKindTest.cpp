/*
 * Checks IsShownAs against a table of paths and kinds. Extensions match their kind in either case,
 * a BIN file also counts as SIT, and a name that merely equals the kind, with no extension,
 * matches nothing.
 */
#include "imaging/imagefiles/ShownKind.h"

#include <gtest/gtest.h>

TEST(ShownKind, ABinImageIsShownAsSitButKeepsItsOwnKind)
{
    const struct
    {
        const char *path;
        const char *kind;
        bool shown;
    } cases[] = {
        {"/data/IMG1.SIT", "SIT", true},
        {"/data/img1.sit", "SIT", true},
        {"/data/RAW1.BIN", "SIT", true},
        {"/data/raw1.bin", "BIN", true},
        {"/data/RAW1.BIN", "TMP", false},
        {"/data/IMG1.TMP", "SIT", false},
        {"/data/SIT", "SIT", false},
        {"/data/CAL.BMP", "BMP", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsShownAs(QString::fromLatin1(c.path), c.kind), c.shown) << c.path << " as " << c.kind;
}
