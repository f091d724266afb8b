#include "platform/testing/ActionWalk.h"

#include "platform/Dialogs.h"
#include "platform/testing/TextFit.h"
#include "platform/testing/WindowTestFolder.h"
#include "platform/widgets/RangeSlider.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace ActionWalk {

namespace {

using TextFit::controlName;
using TextFit::isPartOfQtControl;

// Answers every dialog as cancelled and notes it, so that a handler never blocks the walk and
// the dialogs it asked for are compared too.
class CancellingDialogs : public Dialogs
{
public:
    CancellingDialogs() : m_previous(Dialogs::setCurrent(this)) {}
    ~CancellingDialogs() override { Dialogs::setCurrent(m_previous); }
    CancellingDialogs(const CancellingDialogs &) = delete;
    CancellingDialogs &operator=(const CancellingDialogs &) = delete;

    MsgBoxAnswer messageBox(const QString &prompt, MsgBoxButtons buttons, MsgBoxIcon, const QString &) override
    {
        shown << QStringLiteral("message box: ") + prompt;
        return buttons == MsgBoxButtons::Ok ? MsgBoxAnswer::Ok
               : buttons == MsgBoxButtons::YesNo ? MsgBoxAnswer::No
                                                 : MsgBoxAnswer::Cancel;
    }
    QString inputBox(const QString &prompt, const QString &, const QString &) override
    {
        shown << QStringLiteral("input box: ") + prompt;
        return {};
    }
    FileDialogResult openFile(const FileDialogRequest &request) override
    {
        shown << QStringLiteral("open dialog: ") + request.title;
        return {};
    }
    FileDialogResult saveFile(const FileDialogRequest &request) override
    {
        shown << QStringLiteral("save dialog: ") + request.title;
        return {};
    }
    void showModal(QObject &window) override { shown << QStringLiteral("window: ") + window.objectName(); }

    QStringList shown;

private:
    Dialogs *m_previous;
};

void addInNameOrder(QWidget &parent, QList<QWidget *> &controls)
{
    QList<QWidget *> children = parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget *a, const QWidget *b) { return a->objectName() < b->objectName(); });
    for (QWidget *child : children) {
        controls << child;
        addInNameOrder(*child, controls);
    }
}

// The window and every control in it, siblings in the order of their names rather than of
// their stacking: a window raises a panel once work has gone on for a screen frame, which
// happens on a slow machine and not on a fast one.
QList<QWidget *> controlsOf(QWidget &window)
{
    QList<QWidget *> controls{&window};
    addInNameOrder(window, controls);
    return controls;
}

// Counts the events that Qt delivers, apart from those of the window system.
class DeliveredEvents : public QObject
{
public:
    DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveredEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!event->spontaneous())
            ++count;
        return false;
    }

    int count = 0;
};

// Runs what a handler left for later (posted events, deferred deletions, timers due now)
// until a round delivers nothing more, with the same bound for the click and the action:
// the state read afterwards does not depend on the machine's speed.
void settle()
{
    constexpr int mostRounds = 100;
    DeliveredEvents delivered;
    for (int round = 0; round < mostRounds; ++round) {
        delivered.count = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (delivered.count == 0)
            return;
    }
}

// What the user can see of one control.
QString stateOf(const QWidget &window, const QWidget &control)
{
    QStringList parts{controlName(control)};
    if (&control != &window && !control.isVisibleTo(&window))
        return parts.first() + QStringLiteral(" hidden");
    parts << (control.isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        parts << label->text();
    else if (const auto *panel = qobject_cast<const ThreeDPanel *>(&control))
        parts << panel->caption();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        parts << button->text() << (button->isChecked() ? QStringLiteral("checked") : QString());
    else if (const auto *edit = qobject_cast<const QLineEdit *>(&control))
        parts << edit->text();
    else if (const auto *combo = qobject_cast<const QComboBox *>(&control))
        parts << combo->currentText();
    else if (const auto *slider = qobject_cast<const QAbstractSlider *>(&control))
        parts << QString::number(slider->minimum()) << QString::number(slider->value())
              << QString::number(slider->maximum());
    else if (const auto *range = qobject_cast<const RangeSlider *>(&control))
        parts << range->HandlesText();
    else if (const auto *list = qobject_cast<const QListWidget *>(&control)) {
        for (int row = 0; row < list->count(); ++row)
            parts << list->item(row)->text() + (list->item(row)->isSelected() ? QStringLiteral(" selected") : QString());
    }
    return parts.join(QLatin1Char(' '));
}

// A list box makes its drop-down part the first time it is opened or read: the list's choice
// is what counts.
bool isPartOfListBox(const QWidget &control)
{
    for (const QWidget *part = control.parentWidget(); part; part = part->parentWidget()) {
        if (qobject_cast<const QComboBox *>(part))
            return true;
    }
    return false;
}

// Each opened window has a folder of its own, and the clock runs on between the two; neither
// is a difference.
QString withoutOwnFolderAndClock(const QString &line)
{
    static const QRegularExpression clock(QStringLiteral("\\b\\d{1,2}:\\d{2}(:\\d{2})?\\b"));
    return WindowTestFolder::masked(line).replace(clock, QStringLiteral("<time>"));
}

QStringList stateOf(QWidget &window, const QStringList &dialogs)
{
    QStringList lines{window.windowTitle()};
    for (const QWidget *control : controlsOf(window)) {
        if (!isPartOfQtControl(*control) && !isPartOfListBox(*control))
            lines << stateOf(window, *control);
    }
    lines += dialogs;
    for (QString &line : lines)
        line = withoutOwnFolderAndClock(line);
    return lines;
}

// What a user does to a control, and the screen-reader action that stands for it.
enum class Gesture { None, ClickButton, ClickOption, ClickPanel, StepSlider, ChooseEntry };

// The entry of a list box that a gesture chooses: the one after its choice, or before the last.
int entryToChoose(const QComboBox &list)
{
    return list.currentIndex() + 1 < list.count() ? list.currentIndex() + 1 : list.currentIndex() - 1;
}

Gesture gestureFor(QWidget &control, const QWidget &window)
{
    if (!control.isVisibleTo(&window) || !control.isEnabled() || isPartOfQtControl(control))
        return Gesture::None;
    if (const auto *button = qobject_cast<QAbstractButton *>(&control))
        return button->isCheckable() ? Gesture::ClickOption : Gesture::ClickButton;
    if (const auto *panel = qobject_cast<ThreeDPanel *>(&control))
        return panel->takesClicks() ? Gesture::ClickPanel : Gesture::None;
    if (qobject_cast<QAbstractSlider *>(&control))
        return Gesture::StepSlider;
    if (const auto *list = qobject_cast<QComboBox *>(&control))
        return list->count() > 1 && !list->isEditable() ? Gesture::ChooseEntry : Gesture::None;
    return Gesture::None;
}

QPoint clickPoint(QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement area = QStyle::SE_PushButtonContents;
    if (qobject_cast<QRadioButton *>(&button))
        area = QStyle::SE_RadioButtonClickRect;
    else if (qobject_cast<QCheckBox *>(&button))
        area = QStyle::SE_CheckBoxClickRect;
    return button.style()->subElementRect(area, &option, &button).center();
}

// The user's own click or key; answers the value a slider was stepped to.
QVariant actByHand(QWidget &control, Gesture gesture)
{
    switch (gesture) {
    case Gesture::ClickButton:
    case Gesture::ClickOption: {
        auto &button = static_cast<QAbstractButton &>(control);
        QTest::mouseClick(&button, Qt::LeftButton, {}, clickPoint(button));
        return {};
    }
    case Gesture::ClickPanel:
        QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
        return {};
    case Gesture::StepSlider: {
        auto &slider = static_cast<QAbstractSlider &>(control);
        // What a click on the slider's track beside the thumb runs.
        slider.triggerAction(slider.value() < slider.maximum() ? QAbstractSlider::SliderPageStepAdd
                                                               : QAbstractSlider::SliderPageStepSub);
        return slider.value();
    }
    case Gesture::ChooseEntry: {
        auto &list = static_cast<QComboBox &>(control);
        const int entry = entryToChoose(list);
        list.showPopup();
        // The pointer resting on the entry makes it the opened list's current one; Return
        // then chooses it as a click does.
        QAbstractItemView &opened = *list.view();
        opened.setCurrentIndex(list.model()->index(entry, list.modelColumn(), list.rootModelIndex()));
        QTest::keyClick(&opened, Qt::Key_Return);
        return entry;
    }
    case Gesture::None:
        break;
    }
    return {};
}

QString actionName(Gesture gesture)
{
    switch (gesture) {
    case Gesture::ClickOption:
        return QAccessibleActionInterface::toggleAction();
    case Gesture::ClickButton:
    case Gesture::ClickPanel:
    case Gesture::ChooseEntry:
        return QAccessibleActionInterface::pressAction();
    case Gesture::StepSlider:
        return QStringLiteral("SetValue");
    case Gesture::None:
        break;
    }
    return {};
}

// The screen reader's action; answers why it could not be run, if it could not.
QString actByScreenReader(QWidget &control, Gesture gesture, const QVariant &value)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&control);
    if (!accessible)
        return QStringLiteral("no accessible interface");
    if (gesture == Gesture::StepSlider) {
        QAccessibleValueInterface *values = accessible->valueInterface();
        if (!values)
            return QStringLiteral("no value to set");
        values->setCurrentValue(value);
        return {};
    }
    if (gesture == Gesture::ChooseEntry) {
        accessible = accessible->child(value.toInt());
        if (!accessible)
            return QStringLiteral("no entry %1").arg(value.toInt());
    }
    QAccessibleActionInterface *actions = accessible->actionInterface();
    const QString action = actionName(gesture);
    if (!actions || !actions->actionNames().contains(action))
        return QStringLiteral("no %1 action").arg(action);
    actions->doAction(action);
    // Qt presses a button for a moment before its click, as the space bar does.
    if (auto *pressed = qobject_cast<QAbstractButton *>(&control)) {
        const QPointer<QAbstractButton> button(pressed);
        if (!QTest::qWaitFor([button] { return !button || !button->isDown(); }, 20000))
            return QStringLiteral("the button stays pressed");
    }
    return {};
}

QString firstDifference(const QStringList &byHand, const QStringList &byScreenReader)
{
    for (qsizetype i = 0; i < std::max(byHand.size(), byScreenReader.size()); ++i) {
        const QString hand = byHand.value(i, QStringLiteral("(nothing)"));
        const QString reader = byScreenReader.value(i, QStringLiteral("(nothing)"));
        if (hand != reader)
            return QStringLiteral("\"%1\" after the action, \"%2\" after a click").arg(reader, hand);
    }
    return {};
}

} // namespace

namespace {

// A window opened for one gesture, with dialogs that cancel whatever it asks; the dialogs go
// before the window and what opened it.
struct OpenedForGesture
{
    explicit OpenedForGesture(const std::function<WindowTextFit::OpenedWindow()> &open)
        : opened(open()), dialogs(std::make_unique<CancellingDialogs>()), controls(controlsOf(*opened.window))
    {
    }

    QStringList state() { return stateOf(*opened.window, dialogs->shown); }

    WindowTextFit::OpenedWindow opened;
    std::unique_ptr<CancellingDialogs> dialogs;
    QList<QWidget *> controls;
};

} // namespace

QStringList differences(const std::function<WindowTextFit::OpenedWindow()> &open)
{
    QList<int> actionable;
    {
        OpenedForGesture first(open);
        for (int index = 0; index < first.controls.size(); ++index) {
            if (gestureFor(*first.controls[index], *first.opened.window) != Gesture::None)
                actionable << index;
        }
    }
    QStringList found;
    for (const int index : actionable) {
        // One window at a time, as a user has it: the window clicked by hand is gone before
        // the screen reader's one opens, so that each is the active window in its turn.
        QString control;
        Gesture gesture = Gesture::None;
        QVariant value;
        QStringList handState;
        int controlCount = 0;
        {
            OpenedForGesture byHand(open);
            if (index >= byHand.controls.size())
                break;
            QWidget &handControl = *byHand.controls[index];
            gesture = gestureFor(handControl, *byHand.opened.window);
            if (gesture == Gesture::None)
                continue;
            control = controlName(handControl) + QStringLiteral(", ") + actionName(gesture);
            value = actByHand(handControl, gesture);
            settle();
            handState = byHand.state();
            controlCount = int(byHand.controls.size());
        }

        OpenedForGesture byReader(open);
        if (byReader.controls.size() != controlCount) {
            found << control + QStringLiteral(": the window opened with other controls");
            continue;
        }
        const QString refused = actByScreenReader(*byReader.controls[index], gesture, value);
        settle();
        if (!refused.isEmpty()) {
            found << control + QStringLiteral(": ") + refused;
            continue;
        }
        const QString difference = firstDifference(handState, byReader.state());
        if (!difference.isEmpty())
            found << control + QStringLiteral(": ") + difference;
    }
    return found;
}

void ExpectActionsMatchClicks(const std::function<WindowTextFit::OpenedWindow()> &open, const QString &window,
                              const QString &language)
{
    for (const QString &difference : differences(open))
        ADD_FAILURE() << "window " << window.toStdString() << ", language " << language.toStdString()
                      << ", control " << difference.toStdString();
}

} // namespace ActionWalk
