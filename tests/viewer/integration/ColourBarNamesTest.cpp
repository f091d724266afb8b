#include "ViewerFixture.h"

#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDOption.h"
#include "tools/imagewriters/BitmapWriter.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

namespace {

class ColourBarNamesTest : public ViewerFixture
{
protected:
    // What a screen reader hears of a picture: its role and its name.
    static std::string heard(QWidget *picture)
    {
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(picture);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic) << picture->objectName().toStdString();
        return accessible->text(QAccessible::Name).toStdString();
    }

    void useLanguage(int offset)
    {
        ProgramLanguage::SetOffset(offset);
        view->SetWindowLanguage();
    }
};

// The legend is heard by the range it shows in the display unit, the bar below the picture by
// its palette; each name follows what its picture shows, in the user's language.
TEST_F(ColourBarNamesTest, TheLegendIsHeardByItsShownRangeAndTheBarByItsPalette)
{
    openAsStartFile(writeSit(QStringLiteral("wall.sit")));
    EXPECT_EQ(heard(view->Picbuf7), "Temperature scale, 10.0 °C to 50.0 °C");
    EXPECT_EQ(heard(view->PicBuf2), "Palette bar, HOT IRON");

    view->Text1->setText(QStringLiteral("25"));
    view->Text2->setText(QStringLiteral("35"));
    view->Command1_Click();
    EXPECT_EQ(heard(view->Picbuf7), "Temperature scale, 25.0 °C to 35.0 °C");

    frame->SSOption2->click();
    EXPECT_EQ(heard(view->Picbuf7), "Temperature scale, 77.0 °F to 95.0 °F");

    frame->Combo1->setCurrentIndex(13);
    EXPECT_EQ(heard(view->PicBuf2), "Palette bar, RAINBOW");
    EXPECT_EQ(heard(view->Picbuf7), "Temperature scale, 77.0 °F to 95.0 °F");

    useLanguage(1000);
    EXPECT_EQ(heard(view->Picbuf7), "Temperaturskala, 77.0 °F bis 95.0 °F");
    EXPECT_EQ(heard(view->PicBuf2), "Palettenleiste, RAINBOW");
    useLanguage(2000);
    EXPECT_EQ(heard(view->Picbuf7), "Escala de temperatura, 77.0 °F a 95.0 °F");
    EXPECT_EQ(heard(view->PicBuf2), "Barra de paleta, RAINBOW");
}

// Black Hot / White Hot turns the chosen palette round: both bars say so, in every language,
// for as long as that palette stays reversed, also when it is chosen again.
TEST_F(ColourBarNamesTest, AReversedPaletteIsHeardAsReversed)
{
    openAsStartFile(writeSit(QStringLiteral("wall.sit")));
    frame->btnTrend->click();
    EXPECT_EQ(heard(view->PicBuf2), "Palette bar, HOT IRON, reversed");
    frame->Combo1->setCurrentIndex(13);
    EXPECT_EQ(heard(view->PicBuf2), "Palette bar, RAINBOW");
    frame->Combo1->setCurrentIndex(10);
    EXPECT_EQ(heard(view->PicBuf2), "Palette bar, HOT IRON, reversed");
    useLanguage(1000);
    EXPECT_EQ(heard(view->PicBuf2), "Palettenleiste, HOT IRON, umgekehrt");
    useLanguage(2000);
    EXPECT_EQ(heard(view->PicBuf2), "Barra de paleta, HOT IRON, invertida");
    useLanguage(0);
    frame->btnTrend->click();
    EXPECT_EQ(heard(view->PicBuf2), "Palette bar, HOT IRON");

    const QString bitmap = folder.filePath(QStringLiteral("plain.bmp"));
    ASSERT_TRUE(BitmapWriter::writeFile(bitmap, BitmapFileSpec()));
    openAsStartFile(bitmap);
    frame->btnTrend->click();
    EXPECT_EQ(heard(view->Picbuf7), "Palette bar, HOT IRON, reversed");
}

// A picture without temperatures has a legend of colours only: it is heard by its palette.
TEST_F(ColourBarNamesTest, TheLegendOfAPictureWithoutTemperaturesIsHeardByItsPalette)
{
    openAsStartFile(writeSit(QStringLiteral("wall.sit")));
    const QString bitmap = folder.filePath(QStringLiteral("plain.bmp"));
    ASSERT_TRUE(BitmapWriter::writeFile(bitmap, BitmapFileSpec()));
    openAsStartFile(bitmap);
    ASSERT_EQ(state.image.gImagePath, bitmap);
    EXPECT_EQ(heard(view->Picbuf7), "Palette bar, HOT IRON");
    frame->Combo1->setCurrentIndex(0);
    EXPECT_EQ(heard(view->Picbuf7), "Palette bar, GRAY SCALE");
}

// Before an image is open the welcome panel shows the product's logo and a band of colours.
TEST_F(ColourBarNamesTest, TheWelcomePanelsPicturesAreHeardByWhatTheyShow)
{
    showFrame();
    EXPECT_EQ(heard(view->Image12), "Pyrelle Viewer");
    EXPECT_EQ(heard(view->Image1), "Colour scale");
    useLanguage(1000);
    EXPECT_EQ(heard(view->Image1), "Farbskala");
}

} // namespace
