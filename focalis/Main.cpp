/*
 * Runs the start-up splash window. Construction lays out panels in twips, then Form_Load sets the
 * language, loads the lens table into the shared state and starts a single-shot timer. When the
 * timer fires, the window creates and shows the calculator, emits calculatorShown and closes,
 * which deletes it.
 */
#include "focalis/Main.h"

#include "common/LangStrings.h"
#include "focalis/FocalisLogo.h"
#include "focalis/FocalisState.h"
#include "focalis/frmFocalis.h"
#include "platform/Dialogs.h"
#include "platform/Language.h"
#include "platform/SettingsStore.h"
#include "platform/SuiteFonts.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int twipsPerPixel = 15;

ThreeDPanel *panel(QWidget *parent, const char *name, QRect twips)
{
    auto *created = new ThreeDPanel(parent);
    created->setObjectName(QString::fromLatin1(name));
    // Integer division truncates each value: x 90 becomes 6 pixels and width 5850 becomes 390.
    created->setGeometry(twips.x() / twipsPerPixel, twips.y() / twipsPerPixel, twips.width() / twipsPerPixel,
                         twips.height() / twipsPerPixel);
    return created;
}

// gLangIndex x 1000 as a 16-bit number; an index whose offset does not fit gives English.
qint16 languageOffset(qint16 languageIndex)
{
    // 32 x 1000 = 32000 still fits in 16 bits, while 33 x 1000 would not.
    return (languageIndex >= -32 && languageIndex <= 32) ? qint16(languageIndex * 1000) : qint16(0);
}

} // namespace

Main::Main(FocalisState &state, const QString &lensTablePath, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("Main"));
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    Form_Load(lensTablePath);
}

void Main::createControls()
{
    // 6030 by 5010 twips gives 402 by 334 pixels.
    const QSize client(6030 / twipsPerPixel, 5010 / twipsPerPixel);
    setFixedSize(client);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(client.width() / 2, client.height() / 2));

    SSPanel3 = panel(this, "SSPanel3", QRect(90, 90, 5850, 4830));
    SSPanel3->setBevelOuter(ThreeDPanel::Bevel::Inset);

    Image11 = new QLabel(SSPanel3);
    Image11->setObjectName(QStringLiteral("Image11"));
    Image11->setPixmap(FocalisLogo());
    Image11->setScaledContents(true);
    Image11->setGeometry(855 / twipsPerPixel, 150 / twipsPerPixel, 4050 / twipsPerPixel, 1395 / twipsPerPixel);

    SSPanel1 = panel(SSPanel3, "SSPanel1", QRect(240, 1680, 5370, 600));
    QFont title = SuiteFonts::scaled(SSPanel1->font(), 1.6);
    title.setBold(true);
    SSPanel1->setFont(title);

    SSPanel4 = panel(SSPanel3, "SSPanel4", QRect(240, 2400, 5370, 375));
    SSPanel2 = panel(SSPanel3, "SSPanel2", QRect(240, 2910, 5370, 345));
    SSPanel5 = panel(SSPanel3, "SSPanel5", QRect(240, 3330, 5370, 345));
    SSPanel6 = panel(SSPanel3, "SSPanel6", QRect(240, 3750, 5370, 345));
    // These three caption lines drop the outer bevel.
    for (ThreeDPanel *contact : {SSPanel2, SSPanel5, SSPanel6})
        contact->setBevelOuter(ThreeDPanel::Bevel::None);
    SSPanel6->setCaption(QStringLiteral("www.orsen.example"));

    Label1 = new QLabel(SSPanel3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setGeometry(3000 / twipsPerPixel, 4380 / twipsPerPixel, 2610 / twipsPerPixel, 255 / twipsPerPixel);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(splashMilliseconds);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Main::Timer1_Timer);
}

void Main::Form_Load(const QString &lensTablePath)
{
    m_state.gLangIndex = GetLanguage();
    // The offset is set before SetWindowLanguage and LoadLensInfo, since both look their texts up
    // with GetLangString.
    m_state.gLangOffset = languageOffset(m_state.gLangIndex);
    ProgramLanguage::SetOffset(m_state.gLangOffset);
    SettingsStore::TellIfRefused();
    SetWindowLanguage();
    // Reset first, so that only a number in the file sets a default lens.
    m_state.gDefaultLens = -1;
    if (const QString refused = LoadLensInfo(m_state, lensTablePath); !refused.isEmpty())
        Dialogs::current().messageBox(refused, MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    // The splash stays up for splashMilliseconds and then fires once.
    Timer1->start();
    Label1->setText(GetLangString(101, QStringLiteral("Build")) + QLatin1Char(' ') + QString::number(revisionNumber));
}

void Main::SetWindowLanguage()
{
    setWindowTitle(GetLangString(131, QStringLiteral("Orsen")));
    SSPanel1->setCaption(GetLangString(130, QStringLiteral("Lens Calculator")));
    SSPanel4->setCaption(GetLangString(104, QString()));
    SSPanel2->setCaption(GetLangString(173, QStringLiteral("Orsen Thermal Imaging")));
    SSPanel5->setCaption(GetLangString(174, QStringLiteral("Service and calibration of Pyrelle cameras")));
    Image11->setAccessibleName(GetLangString(193, QStringLiteral("Pyrelle Focalis")));
}

void Main::Timer1_Timer()
{
    Timer1->stop();
    // Draws the splash at once, before frmFocalis is built and shown.
    repaint();
    QCoreApplication::processEvents();
    auto *calculator = new frmFocalis(m_state);
    calculator->show();
    emit calculatorShown(calculator);
    // close deletes this window; the state belongs to main and outlives it.
    close();
}
