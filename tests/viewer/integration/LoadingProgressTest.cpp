#include "ViewerFixture.h"

#include "platform/testing/HeldClock.h"
#include "tools/imagewriters/RtiWriter.h"
#include "viewer/view/Twips.h"

#include <QEvent>

#include <chrono>
#include <set>

namespace {

// What the loading panels showed whenever they were painted.
class PaintRecorder : public QObject
{
public:
    PaintRecorder(ThreeDPanel *caption, ThreeDPanel *bar) : m_caption(caption), m_bar(bar)
    {
        caption->installEventFilter(this);
        bar->installEventFilter(this);
    }

    QStringList captions;
    std::set<int> percents;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (watched == m_caption)
                captions.append(m_caption->caption());
            else if (watched == m_bar)
                percents.insert(m_bar->floodPercent());
        }
        return false;
    }

private:
    ThreeDPanel *m_caption;
    ThreeDPanel *m_bar;
};

using LoadingProgressTest = ViewerFixture;

TEST_F(LoadingProgressTest, LongOpenPaintsItsCaptionAndTheMovingBar)
{
    RtiTrailerRecordingSpec layout;
    layout.width = 64;
    layout.height = 48;
    for (int n = 0; n < 40; ++n)
        layout.frames.push_back(FrameValues::filled(64, 48, quint16(2982 + n)));
    const QString path = folder.filePath(QStringLiteral("long.rti"));
    ASSERT_TRUE(RtiWriter::writeFile(path, RtiWriter::buildTrailerKind(layout)));

    showFrame();
    PaintRecorder recorder(view->Panel3D15, view->SSPanel12);
    // The bar paints itself at most once a screen frame; here the open's first steps each
    // take far longer than a frame, as a long open's do, on the clock the test holds.
    HeldClock clock;
    int slowSteps = 0;
    QObject::connect(view->SSPanel12, &ThreeDPanel::floodPercentChanged, view->SSPanel12, [&](int) {
        if (slowSteps++ < 4)
            clock.advance(std::chrono::seconds(1));
    });
    openAsStartFile(path);
    ASSERT_EQ(state.image.gImagePath, path);

    bool loadingShown = false;
    for (const QString &caption : recorder.captions)
        loadingShown = loadingShown || caption.startsWith(QStringLiteral("Loading ") + path);
    EXPECT_TRUE(loadingShown) << recorder.captions.join(QLatin1Char('|')).toStdString();
    EXPECT_GE(recorder.percents.size(), 3u); // the bar was seen moving
}

TEST_F(LoadingProgressTest, MappingProgressPanelSitsInTheBottomBarWhereDesigned)
{
    showFrame();
    EXPECT_EQ(view->SSPanel18->parentWidget(), view->SSPanel1);
    EXPECT_EQ(view->SSPanel18->geometry(), Twips::rect(6870, 135, 2040, 285));
}

} // namespace
