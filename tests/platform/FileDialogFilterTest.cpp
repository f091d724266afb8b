/*
 * Checks that a filter string of description and pattern fields alternating between '|' separators
 * is read into entries whose patterns split on ';'. It also checks that names match an entry's
 * patterns whatever their case, and that entries become Qt name filters.
 */
#include "platform/FileDialogFilter.h"

#include <gtest/gtest.h>

namespace {
const char viewerOpenFilter[] = "Bitmap Images (*.BMP)|*.BMP|TIFF Images (*.TIF)|*.TIF|JPEG Images (*.JPG)|*.JPG|"
                                "SIT Images (*.SIT)|*.SIT|TXI Images (*.TXI)|*.TXI|TMP Images (*.TMP)|*.TMP|"
                                "RTI Snapshots (*.RTI)|*.RTI|All Files *.*|*.*";
}

TEST(FileDialogFilter, ReadsDescriptionAndPatternPairs)
{
    const FileDialogFilter filter(viewerOpenFilter);
    ASSERT_EQ(filter.count(), 8);
    EXPECT_EQ(filter.entries().at(3).description, QString("SIT Images (*.SIT)"));
    EXPECT_EQ(filter.entries().at(3).patterns, QStringList{"*.SIT"});
    EXPECT_EQ(FileDialogFilter("Pictures|*.BMP;*.JPG").entries().at(0).patterns, (QStringList{"*.BMP", "*.JPG"}));
}

TEST(FileDialogFilter, PatternsMatchNamesOfEitherCase)
{
    const FileDialogFilter filter(viewerOpenFilter);
    // The entry number is one-based: 4 is the SIT entry at entries().at(3). The numbers 0 and 9
    // fall outside the eight entries and match nothing.
    EXPECT_TRUE(filter.matches("A0012.SIT", 4));
    EXPECT_TRUE(filter.matches("a0012.sit", 4));
    EXPECT_FALSE(filter.matches("a0012.sit.bak", 4));
    EXPECT_FALSE(filter.matches("a0012.bmp", 4));
    EXPECT_TRUE(filter.matches("README", 8)); // "*.*" also takes names without a dot
    EXPECT_FALSE(filter.matches("A0012.SIT", 0));
    EXPECT_FALSE(filter.matches("A0012.SIT", 9));
}

TEST(FileDialogFilter, GivesQtFiltersThatMatchEitherCase)
{
    const FileDialogFilter filter("JPEG Files (*.JPG)|*.JPG|All Files *.*|*.*");
    // Each pattern letter becomes a bracket holding both cases, so *.JPG becomes *.[Jj][Pp][Gg].
    // The pattern *.* becomes *, and the description is kept and followed by the converted pattern
    // in parentheses.
    EXPECT_EQ(filter.qtNameFilters(),
              (QStringList{"JPEG Files (*.JPG) (*.[Jj][Pp][Gg])", "All Files *.* (*)"}));
}
