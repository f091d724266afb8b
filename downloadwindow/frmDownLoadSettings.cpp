// Download.ini: read while the window loads, written when it unloads.

#include "downloadwindow/DownloadIni.h"
#include "downloadwindow/DownloadTexts.h"
#include "downloadwindow/frmDownLoad.h"
#include "platform/Dialogs.h"
#include "platform/FolderPlaces.h"
#include "platform/SettingsFile.h"
#include "platform/widgets/ThreeDOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A check box takes 0 or 1; any other value is refused and leaves the box as it was.
void setCheckValue(QCheckBox *box, const QString &line)
{
    const qint16 value = DownloadIni::numberValue(line);
    if (value == 0 || value == 1)
        box->setChecked(value == 1);
}

template<std::size_t N>
void selectOption(const std::array<ThreeDOption *, N> &options, const QString &line)
{
    const qint16 index = DownloadIni::numberValue(line);
    if (index >= 0 && std::size_t(index) < N)
        options[std::size_t(index)]->setValue(true);
}

template<std::size_t N>
int selectedOption(const std::array<ThreeDOption *, N> &options)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i]->value())
            return int(i);
    }
    return 0;
}

QString checkValue(const QCheckBox *box)
{
    return DownloadIni::numberLine(box->isChecked() ? 1 : 0);
}

} // namespace

void frmDownLoad::dwnGetUserInfo()
{
    using namespace DownloadIni;
    mLoadingSettings = true;
    QString refusal;
    const QStringList lines = read(m_setup.settingsPath, &refusal);
    m_settingsRefused = !refusal.isEmpty();
    SettingsFile::tell(refusal);
    // Without a stored folder, downloads go to the user's home folder, where there is one.
    mTargetPath = lines[TargetFolder].isEmpty() ? FolderPlaces::home() : lines[TargetFolder];
    // A stored palette outside the list counts as the default one, as without Download.ini:
    // with none chosen every exported picture would be black.
    const qint16 palette = numberValue(lines[PaletteIndex]);
    Combo1->setCurrentIndex(palette >= 0 && palette < Combo1->count() ? palette : 0);
    setCheckValue(chkSIT, lines[Sit]);
    setCheckValue(chkBMP, lines[Bmp]);
    setCheckValue(chkJPEG, lines[Jpeg]);
    txtJPGQuality->setText(lines[JpegQuality]);
    selectOption(optGain, lines[ScaleOption]);
    selectOption(Option1, lines[Unit]);
    txtMinTemp->setText(lines[ManualMinimum]);
    txtMaxTemp->setText(lines[ManualMaximum]);
    setCheckValue(chkPalBar, lines[PaletteBar]);
    for (int i = 0; i < 6; ++i)
        setCheckValue(chkOvlOptions[i], lines[FirstBandOption + i]);
    mLoadingSettings = false;
}

void frmDownLoad::dwnSaveUserInfo()
{
    using namespace DownloadIni;
    // Without a config folder the program said at its start that settings are not kept.
    if (m_settingsRefused || m_setup.settingsPath.isEmpty())
        return;
    QStringList lines;
    lines << mTargetPath << numberLine(Combo1->currentIndex()) << checkValue(chkSIT) << checkValue(chkBMP)
          << checkValue(chkJPEG) << txtJPGQuality->text();
    // A group without a selected option is written as its first, so no later line moves.
    lines << numberLine(selectedOption(optGain)) << numberLine(selectedOption(Option1));
    lines << txtMinTemp->text() << txtMaxTemp->text() << checkValue(chkPalBar);
    for (const QCheckBox *box : chkOvlOptions)
        lines << checkValue(box);
    QString error;
    WholeFileWriter::Failure failure = WholeFileWriter::Failure::None;
    QList<int> notKept;
    if (!write(m_setup.settingsPath, lines, &error, &failure, &notKept))
        Dialogs::current().messageBox(WholeFileWriter::failureMessage(GetDownloadText(m_setup.program,
                                                                                      DownloadText::SettingsNotSaved),
                                                                      m_setup.settingsPath, error, failure),
                                      MsgBoxButtons::Ok, MsgBoxIcon::Exclamation);
    // Each text that was not kept is named as the window names it.
    QStringList names;
    for (const int line : std::as_const(notKept))
        names << (line == TargetFolder    ? GetDownloadText(m_setup.program, DownloadText::TargetFolder)
                  : line == JpegQuality   ? txtJPGQuality->accessibleName()
                  : line == ManualMinimum ? txtMinTemp->accessibleName()
                                          : txtMaxTemp->accessibleName());
    if (!names.isEmpty())
        Dialogs::current().messageBox(SettingsFile::notKeptMessage(m_setup.settingsPath, names), MsgBoxButtons::Ok,
                                      MsgBoxIcon::Exclamation);
}
