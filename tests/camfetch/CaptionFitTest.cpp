// Every caption of the download window and the overwrite dialog fits its control in the
// three languages.

#include "camfetch/CamfetchState.h"
#include "common/LangStrings.h"
#include "common/strings/ProgramStringTables.h"
#include "downloadwindow/frmDownLoad.h"
#include "downloadwindow/frmOverWrite.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TemporaryConfigHome.h"
#include "platform/testing/TestApplication.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Room the control itself takes beside its text: the box or circle of check and option
// buttons, the frame of buttons and panels.
int chrome(const QWidget *control)
{
    // Check and option buttons must be tested first, because they are also QAbstractButton and
    // would otherwise get the smaller 6.
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
        return 20;
    if (qobject_cast<const QAbstractButton *>(control) || qobject_cast<const ThreeDPanel *>(control))
        return 6;
    // Any other control adds no room beside its text.
    return 0;
}

QString captionOf(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    // Word-wrapped labels may break over several lines, so a single-line width check does not
    // apply and they are skipped.
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->wordWrap() ? QString() : label->text();
    if (const auto *panel = qobject_cast<const ThreeDPanel *>(control))
        return panel->caption();
    // Widgets without a caption yield an empty string and are skipped by the caller.
    return QString();
}

void expectCaptionsFit(const QWidget &window, int language)
{
    // findChildren searches recursively, so controls inside panels are checked too.
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        const QString caption = captionOf(control);
        if (caption.isEmpty())
            continue;
        // The needed width is the text advance in the control's font plus its chrome: a check box
        // whose text measures 100 needs a width of at least 120.
        const int needed = QFontMetrics(control->font()).horizontalAdvance(caption) + chrome(control);
        EXPECT_LE(needed, control->width()) << "language " << language << ": " << control->objectName().toStdString()
                                            << " \"" << caption.toStdString() << "\"";
    }
}

} // namespace

TEST(CaptionFitTest, DownloadWindowAndOverwriteDialogInEveryLanguage)
{
    // The application must exist before any widget is built.
    testApplication();
    TemporaryConfigHome home;
    ScriptedDialogs dialogs;
    for (const DownloadProgram program : {DownloadProgram::Camfetch, DownloadProgram::Viewer}) {
        ProgramLanguage::Use(program == DownloadProgram::Camfetch ? camfetchStringTable() : viewerStringTable());
        for (int language = 0; language < 3; ++language) {
            ProgramLanguage::SetOffset(language * 1000);
            DownloadWindowSetup setup;
            setup.program = program;
            // The settings file lives in the temporary config home, so a real user's settings are
            // not touched.
            setup.settingsPath = home.path() + QStringLiteral("/Download.ini");
            frmDownLoad window(setup);
            // The retrieving status is checked with its trailing "...", the form in which it is
            // shown.
            window.sspStatus->setCaption(GetDownloadText(program, DownloadText::Retrieving) + QStringLiteral("..."));
            expectCaptionsFit(window, language);
            for (const DownloadText status : {DownloadText::ErrorAborted,
                                              DownloadText::FailedToRead, DownloadText::ErrorInitializing,
                                              DownloadText::TargetFolderMissing, DownloadText::TargetNotAFolder,
                                              DownloadText::TargetNotFullPath, DownloadText::NoTargetFolder}) {
                window.sspStatus->setCaption(GetDownloadText(program, status));
                expectCaptionsFit(window, language);
            }
            for (const DownloadText status :
                 {DownloadText::ReadyLeftOut, DownloadText::CompleteLeftOut, DownloadText::NotConverted}) {
                // A count of 1 gives the shortest number and 9999 the widest that is checked.
                for (const int count : {1, 9999}) {
                    window.sspStatus->setCaption(GetDownloadCountText(program, status, count));
                    expectCaptionsFit(window, language);
                }
            }
            // Both placeholders are filled with 9999, the widest pair of counts that is checked.
            window.sspStatus->setCaption(
                GetDownloadText(program, DownloadText::CompleteLeftOutNotConverted).arg(9999).arg(9999));
            expectCaptionsFit(window, language);
            frmOverWrite question(program, *window.txtOvr);
            question.SetFileName(QStringLiteral("IMG0001.SIT"));
            expectCaptionsFit(question, language);
            // Label1 wraps its text, so instead of a width check it must take no more height than
            // the label has.
            EXPECT_LE(QFontMetrics(question.Label1->font()).boundingRect(question.Label1->rect(), Qt::TextWordWrap | Qt::AlignHCenter, question.Label1->text()).height(),
                      question.Label1->height()) << "language " << language;
        }
    }
    // The default table and offset are restored for tests that run later.
    ProgramLanguage::SetOffset(0);
    ProgramLanguage::Use(camfetchStringTable());
}
