/*
 * The splash window: a frameless, fixed-size widget whose constructor builds the logo, the title
 * and version panel, and the sunken contact and notice panel. Form_Load, run by its caller, does
 * the start-up work. It sets the language offset, writes the window metrics and starting values
 * into the shared ViewerState, reads the settings, takes the start-up file from the command-line
 * text and then starts Timer1. Showing the window repaints it at once. When the timer fires,
 * Timer1_Timer shows the frame window and closes the splash, and it does this once only.
 */
#include "viewer/view/Main.h"

#include "common/LangStrings.h"
#include "imaging/state/ViewerState.h"
#include "platform/ColorValue.h"
#include "platform/Language.h"
#include "platform/SettingsFile.h"
#include "platform/SettingsStore.h"
#include "platform/SuiteFonts.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewerIniSettings.h"
#include "viewer/view/ViewerLogo.h"
#include "viewer/view/ViewerVersion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace {

ThreeDPanel *splashPanel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *panel = new ThreeDPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    return panel;
}

} // namespace

Main::Main(ViewerState &state, MainMDI &frame, const QString &argumentText)
    : QWidget(nullptr, Qt::SplashScreen), m_state(state), m_frame(frame), m_argumentText(argumentText)
{
    setObjectName(QStringLiteral("Main"));
    setFixedSize(Twips::toPixels(6030), Twips::toPixels(5010));
    setAutoFillBackground(true);

    Image11 = new QLabel(this);
    Image11->setObjectName(QStringLiteral("Image11"));
    Image11->setGeometry(Twips::rect(975, 90, 4080, 1425));
    Image11->setAlignment(Qt::AlignCenter);
    SSPanel1 = splashPanel(this, "SSPanel1", Twips::rect(495, 1635, 5040, 1545));
    SSPanel1->setAlignment(ThreeDPanel::Alignment::CenterTop);
    QFont title = SuiteFonts::scaled(SSPanel1->font(), 1.8);
    title.setBold(true);
    SSPanel1->setFont(title);
    SSPanel1->setBevelOuter(ThreeDPanel::Bevel::Raised);
    Label1 = new QLabel(SSPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips::rect(180, 1125, 4380, 285));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(QApplication::font());

    SSPanel3 = splashPanel(this, "SSPanel3", Twips::rect(38, 3300, 5955, 1635));
    SSPanel3->setBevelOuter(ThreeDPanel::Bevel::Inset);
    const char *const contacts[] = {"Velnor Thermal Instruments · 12 Harbour Road, Kestrel Bay",
                                    "www.velnor.example · +00 555 0100", "support@velnor.example"};
    for (int i = 0; i < 3; ++i) {
        ThreeDPanel *line = splashPanel(SSPanel3, "SSPanelContact", Twips::rect(135, 120 + i * 360, 5640, 300));
        line->setObjectName(QStringLiteral("SSPanel%1").arg(5 + i));
        line->setBevelOuter(ThreeDPanel::Bevel::None);
        line->setAlignment(ThreeDPanel::Alignment::CenterMiddle);
        line->setCaption(QString::fromUtf8(contacts[i]));
    }
    SSPanel4 = splashPanel(SSPanel3, "SSPanel4", Twips::rect(135, 1305, 5640, 300));
    SSPanel4->setBevelOuter(ThreeDPanel::Bevel::None);
    SSPanel4->setAlignment(ThreeDPanel::Alignment::CenterMiddle);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(splashMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);
}

QString Main::StartFileFromCommandLine(const QString &argumentText)
{
    if (argumentText.isEmpty())
        return {};
    // Example: "\"my file.tmp\"" gives my file.tmp. A lone '"' both starts and ends with a quote
    // but is one character long, so it gives an empty name. Text quoted at one end only stays as
    // it is.
    if (argumentText.startsWith(QLatin1Char('"')) && argumentText.endsWith(QLatin1Char('"')))
        return argumentText.size() < 2 ? QString() : argumentText.mid(1, argumentText.size() - 2);
    return argumentText;
}

void Main::Form_Load()
{
    m_state.gLangIndex = GetLanguage();
    // The offset is the language index times 1000, kept only when it fits a signed 16-bit range:
    // index 3 gives 3000, while index 40 would give 40000 and falls back to 0.
    const long offset = long(m_state.gLangIndex) * 1000;
    m_state.gLangOffset = (offset >= -32768 && offset <= 32767) ? int(offset) : 0;
    // The offset is set before SetWindowLanguage and the other texts below are fetched.
    ProgramLanguage::SetOffset(m_state.gLangOffset);
    SettingsStore::TellIfRefused();
    SetWindowLanguage();
    FixMainLogoPict();

    const int twipsPerPixel = Twips::perPixel;
    const QStyle *style = QApplication::style();
    const int border = 1;
    const int dialogFrame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Style metrics come in pixels and are stored in twips at 15 per pixel: a title bar 30 pixels
    // high gives 450.
    m_state.gCaptionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight) * twipsPerPixel;
    m_state.gFrameWidth = (border + dialogFrame) * twipsPerPixel;
    m_state.gFrameHeight = (border + dialogFrame) * twipsPerPixel;
    // The menu height adds the font height, both margins, both spacings and 6 pixels: a 16-pixel
    // font, 2-pixel margins and no spacing give 26 pixels, or 390 twips.
    m_state.gMenuHeight = (QFontMetrics(QApplication::font()).height() + 2 * style->pixelMetric(QStyle::PM_MenuBarVMargin)
                           + 2 * style->pixelMetric(QStyle::PM_MenuBarItemSpacing) + 6)
                          * twipsPerPixel;

    m_state.gBrowserFolder.clear();
    m_state.gBrowserPage = 0;
    m_state.gSkipActivate = false;
    // This starting viewport in twips holds until ViewPict's Form_Resize measures it from its
    // scroll bars.
    m_state.gViewportWidth = 6200;
    m_state.gViewportHeight = 4650;
    m_state.gScaleMark1 = 0;
    m_state.gScaleMark2 = 0;
    m_state.gScaleTopText = QStringLiteral("255");
    m_state.gScaleBottomText = QStringLiteral("0");
    m_state.gOpenBusy = false;
    // LoadINI must come first, because the filter below is derived from the default image type it
    // reads.
    LoadINI();
    m_state.gImageTypeFilter = m_state.gDefaultImageType + 1;
    // Set again after SetWindowLanguage, which leaves Label1 with the word alone; here the version
    // number follows it.
    SSPanel1->setCaption(GetLangString(189, QStringLiteral("Pyrelle Viewer")));
    Label1->setText(GetLangString(296, QStringLiteral("Version")) + QLatin1Char(' ') + ViewerVersion::text());
    m_state.gStartFile = StartFileFromCommandLine(m_argumentText);
    // The timer starts last, after every state value above is in place.
    Timer1->start();
}

void Main::SetWindowLanguage()
{
    setWindowTitle(GetLangString(188, QStringLiteral("Orsen")));
    SSPanel1->setCaption(GetLangString(189, QStringLiteral("Pyrelle Viewer")));
    Image11->setAccessibleName(SSPanel1->caption());
    Label1->setText(GetLangString(296, QStringLiteral("Version")));
    SSPanel4->setCaption(GetLangString(134, QStringLiteral("© Velnor. All rights reserved.")));
}

// The logo's background shades take the window's face colour; the recolouring works on the
// picture in memory, so it needs no working file.
void Main::FixMainLogoPict()
{
    QImage logo = ViewerLogo::picture();
    // The logo takes the window colour, but gButtonFaceColor gets a fixed value. ViewPict's paint
    // compares the system button face with that value and rebuilds its pictures when the two
    // differ.
    ViewerLogo::recolourBackground(logo, palette().color(QPalette::Window).rgb());
    m_state.gButtonFaceColor = 0xC0C0C0;
    Image11->setPixmap(QPixmap::fromImage(logo));
}

void Main::LoadINI()
{
    QString refusal;
    const ViewerIniSettings settings = ViewerIniSettings::readAtStart(&refusal);
    SettingsFile::tell(refusal);
    m_state.gSourcePath = settings.sourcePath;
    m_state.gTargetPath = settings.targetPath;
    m_state.gDefaultImageType = settings.defaultImageType;
    m_state.image.gImageType = settings.defaultImageType;
    m_state.gDefaultPalette = settings.defaultPalette;
    m_state.gDefaultUnit = settings.defaultUnit;
    // Only exactly "C" chooses Celsius; "c", an empty string or anything else gives "F".
    m_state.gTempUnit = settings.defaultUnit == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("F");
}

void Main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void Main::Form_Activate()
{
    // The splash is painted and pending events are handled now, so it shows before the rest of
    // start-up goes on.
    repaint();
    QApplication::processEvents();
    m_state.gZoomHold = false;
}

void Main::Timer1_Timer()
{
    // A QTimer repeats unless it is stopped, and the flag also turns away any second call.
    Timer1->stop();
    if (m_timerFired)
        return;
    m_timerFired = true;
    repaint();
    // The frame is shown before the splash closes, so it is already up when the splash goes.
    m_frame.Show();
    close();
}
