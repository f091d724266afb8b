/*
 * A modal printer picker: it lists the device names from Printers and preselects the current one.
 * OK stores the selected name in the state's gPrinterName; Cancel clears it and rejects.
 */
#include "viewer/mainwindow/frmPrinter.h"

#include "common/LangStrings.h"
#include "imaging/state/ViewerState.h"
#include "platform/Printers.h"
#include "platform/widgets/NamedControl.h"
#include "viewer/view/Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmPrinter::frmPrinter(ViewerState &state, Printers &printers, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_state(state), m_printers(printers)
{
    setObjectName(QStringLiteral("frmPrinter"));
    setModal(true);
    List1 = namedControl<QListWidget>(this, "List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setMinimumSize(Twips::toPixels(3600), Twips::toPixels(1800));
    Command1 = namedControl<QPushButton>(this, "Command1");
    Command1->setDefault(true);
    Command2 = namedControl<QPushButton>(this, "Command2");

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmPrinter::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPrinter::Command2_Click);
    // A double click on a printer is the list's way of saying OK.
    connect(List1, &QListWidget::itemActivated, this, &frmPrinter::Command1_Click);
    Form_Load();
}

void frmPrinter::SetWindowLanguage()
{
    const QString caption = GetLangString(234, QStringLiteral("Select Printer"));
    setWindowTitle(caption);
    List1->setAccessibleName(caption);
    Command1->setText(GetLangString(200, QStringLiteral("OK")));
    Command2->setText(GetLangString(110, QStringLiteral("Cancel")));
}

void frmPrinter::Form_Load()
{
    SetWindowLanguage();
    List1->clear();
    int toSelect = -1;
    const QString current = m_printers.currentName();
    for (const QString &name : m_printers.deviceNames()) {
        List1->addItem(name);
        // An empty current name selects nothing. When a name repeats, the last match wins, because
        // toSelect is overwritten.
        if (!current.isEmpty() && name == current)
            toSelect = List1->count() - 1;
    }
    // A row of -1 leaves no row current.
    List1->setCurrentRow(toSelect);
    // The size is fixed from the layout's hint after the list is filled.
    setFixedSize(sizeHint());
    centreOnScreen();
}

void frmPrinter::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Uses the available geometry, which leaves out areas such as taskbars.
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void frmPrinter::Command1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    // With no selection the name becomes empty, yet the dialog still accepts.
    m_state.gPrinterName = selected.isEmpty() ? QString() : selected.constFirst()->text();
    accept();
}

void frmPrinter::Command2_Click()
{
    m_state.gPrinterName.clear();
    reject();
}
