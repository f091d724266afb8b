/*
 * Builds the modal About dialog by hand at fixed twip positions: the logo, a bold title panel, a
 * version panel, three contact panels, a sunken notice panel and a default OK button. The
 * constructor ends with Form_Load, which fills in the texts in the current language and centres
 * the dialog on the primary screen. It may also set the frame's palette list to its first entry.
 * Showing the dialog gives OK the focus. Both OK and closing the window run Form_Unload, which
 * m_unloaded lets run once and which repaints the frame's view beneath.
 */
#include "viewer/view/About.h"

#include "common/LangStrings.h"
#include "imaging/state/ViewerState.h"
#include "platform/SuiteFonts.h"
#include "platform/widgets/ThreeDButton.h"
#include "platform/widgets/ThreeDPanel.h"
#include "viewer/mainwindow/MainMDI.h"
#include "viewer/view/Twips.h"
#include "viewer/view/ViewPict.h"
#include "viewer/view/ViewerLogo.h"
#include "viewer/view/ViewerVersion.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScreen>

namespace {

ThreeDPanel *aboutPanel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *panel = new ThreeDPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setBevelOuter(ThreeDPanel::Bevel::None);
    panel->setAlignment(ThreeDPanel::Alignment::CenterMiddle);
    return panel;
}

} // namespace

About::About(ViewerState &state, MainMDI &frame) : QDialog(&frame), m_state(state), m_frame(frame)
{
    setObjectName(QStringLiteral("About"));
    setModal(true);
    setFixedSize(Twips::toPixels(5400), Twips::toPixels(5160));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(ViewerLogo::picture()));
    Image1->setGeometry(Twips::rect(660, 120, 4080, 1425));
    SSPanel11 = aboutPanel(this, "SSPanel11", Twips::rect(120, 1620, 5160, 420));
    QFont title = SuiteFonts::scaled(SSPanel11->font(), 1.3);
    title.setBold(true);
    SSPanel11->setFont(title);
    SSPanel7 = aboutPanel(this, "SSPanel7", Twips::rect(120, 2040, 5160, 300));
    const char *const contacts[] = {"Velnor Thermal Instruments, 12 Harbour Road, Kestrel Bay",
                                    "www.velnor.example", "+00 555 0100"};
    for (int i = 0; i < 3; ++i) {
        // The tops step by 300 twips: 2460, 2760 and 3060.
        ThreeDPanel *contact = aboutPanel(this, "SSPanelContact", Twips::rect(120, 2460 + i * 300, 5160, 300));
        // The shared name given on creation is replaced by SSPanel1, SSPanel2 and SSPanel3.
        contact->setObjectName(QStringLiteral("SSPanel%1").arg(i + 1));
        contact->setCaption(QString::fromUtf8(contacts[i]));
    }
    SSPanel4 = aboutPanel(this, "SSPanel4", Twips::rect(120, 3480, 5160, 420));
    SSPanel4->setBevelOuter(ThreeDPanel::Bevel::Inset);
    Command1 = new ThreeDButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setCaption(QStringLiteral("OK"));
    Command1->setDefault(true);
    Command1->setGeometry(Twips::rect(2100, 4200, 1200, 450));
    connect(Command1, &QAbstractButton::clicked, this, &About::Command1_Click);
    // Run here so the texts and the position are set before the first show.
    Form_Load();
}

void About::SetWindowLanguage()
{
    setWindowTitle(GetLangString(103, QStringLiteral("About")));
    SSPanel11->setCaption(GetLangString(189, QStringLiteral("Pyrelle Viewer")));
    Image1->setAccessibleName(SSPanel11->caption());
    SSPanel7->setCaption(GetLangString(296, QStringLiteral("Version")) + QLatin1Char(' ') + ViewerVersion::text());
    SSPanel4->setCaption(GetLangString(134, QStringLiteral("© Velnor. All rights reserved.")));
}

void About::Form_Load()
{
    SetWindowLanguage();
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Example: a screen 1920 pixels wide and a dialog of 5400 twips (360 pixels) give x = 780.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // The frame's list goes to its first entry only when an image is open and the display has 256
    // colours or fewer.
    if (m_state.gColorCount <= 256 && !m_state.image.gImagePath.isEmpty())
        m_frame.Combo1->setCurrentIndex(0);
}

void About::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void About::Form_Activate()
{
    Command1->setFocus();
}

void About::Command1_Click()
{
    m_state.gBusy = false;
    // Run before accept, so the view is redrawn while the dialog is still up; the flag stops a
    // later close from repeating it.
    Form_Unload();
    accept();
}

void About::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

void About::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (ViewPict *view = m_frame.viewPict())
        view->repaint();
    // Pending events are handled now, so the view is drawn before the dialog goes away.
    QApplication::processEvents();
    update();
}
