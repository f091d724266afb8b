/*
 * Measures, for every shown control of a window, whether its text fits in the room that the
 * control and its containers leave it, and checks that screen readers find a name for each
 * reachable control and can tell each one apart. cutTexts gathers the window and its descendants
 * and hands each to the first matching Walk method. Walk's measure records a CutText when the
 * text's rounded-up width, plus any icon part, exceeds the width shown. unnamedControls and
 * sameNamedControls query each control's accessible interface. ExpectTextsFit runs all three
 * checks and turns each finding into a gtest failure that does not stop the test, worded by
 * describe.
 */
#include "platform/testing/TextFit.h"

#include "platform/widgets/MnemonicText.h"
#include "platform/widgets/ThreeDPanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace TextFit {

namespace {

// Multi-line text is as wide as its widest line, rounded up: lines of 41.2 and 37.9 pixels need
// 42.
int textWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return int(std::ceil(widest));
}

// The part of an area of the control (in its own coordinates) that the window shows: each
// container around the control clips it.
QRect shownPart(const QWidget &control, const QWidget &window, const QRect &area)
{
    QRect shown = area;
    QPoint offset;
    // offset is the control's position in the current parent's coordinates, so the parent's
    // rectangle moved by -offset is that parent's area in the control's own coordinates. A control
    // at x 10 in a parent 50 wide shows an area 60 wide only from 0 to 39, which is 40 pixels. The
    // walk stops at the window, whose own size still clips its direct children.
    for (const QWidget *w = &control; w != &window && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= QRect(-offset, w->parentWidget()->size());
    }
    return shown;
}

class Walk
{
public:
    explicit Walk(const QWidget &window) : m_window(window) {}

    void measure(const QWidget &control, const QRect &area, const QFont &font, const QString &text,
                 int extra = 0, const QString &name = {})
    {
        // needed and room are pixels across, and a text that fits exactly is not recorded; a part
        // clipped away entirely gives a room of 0, not a negative one.
        if (text.isEmpty())
            return;
        const int needed = textWidth(font, text) + extra;
        const int room = std::max(0, shownPart(control, m_window, area).width());
        if (needed > room)
            m_cut.append({name.isEmpty() ? controlName(control) : name, text, needed, room});
    }

    void label(const QLabel &label)
    {
        // Only a label with a buddy has its mnemonic mark removed through withoutMnemonic; without
        // a buddy the text is measured as it stands.
        const QString text = label.buddy() ? withoutMnemonic(label.text()) : label.text();
        // Labels that show a pixmap are not measured, and neither are labels whose text is, or may
        // be, rich text.
        if (text.isEmpty() || !label.pixmap().isNull())
            return;
        if (label.textFormat() == Qt::RichText
            || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return;
        const int margin = label.margin();
        // The margin comes off all four sides of the contents.
        QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
        // A framed label without an indent of its own indents by half an x.
        int indent = label.indent();
        // A negative indent is replaced only when the label has a frame; a frameless label with a
        // negative indent keeps its full area, because the indent > 0 test below skips it.
        if (indent < 0 && label.frameWidth() > 0)
            indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin * 2;
        if (indent > 0) {
            // The indent narrows only the side the text is aligned to, so a centred label keeps
            // its full width.
            if (label.alignment() & Qt::AlignLeft)
                area.setLeft(area.left() + indent);
            if (label.alignment() & Qt::AlignRight)
                area.setRight(area.right() - indent);
        }
        // A wrapping label is measured in height instead: needed and room then hold the wrapped
        // text's height and the area's height, and no width check is made.
        if (label.wordWrap()) {
            const QRect needed = label.fontMetrics().boundingRect(area, int(Qt::TextWordWrap | label.alignment()), text);
            if (needed.height() > area.height())
                m_cut.append({controlName(label), text, needed.height(), area.height()});
            return;
        }
        measure(label, area, label.font(), text);
    }

    void panel(const ThreeDPanel &panel) { measure(panel, panel.captionArea(), panel.font(), panel.caption()); }

    void button(const QAbstractButton &button)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        // The contents rectangle depends on the kind of button; any other QAbstractButton is
        // measured as a push button.
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QRadioButton *>(&button))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<const QCheckBox *>(&button))
            contents = QStyle::SE_CheckBoxContents;
        const QRect area = button.style()->subElementRect(contents, &option, &button);
        // An icon takes its width plus 4 pixels, counted as extra need rather than as a smaller
        // area.
        const int iconPart = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        measure(button, area, button.font(), withoutMnemonic(button.text()), iconPart);
    }

    // Every entry, since whichever is chosen stands in the closed box.
    void comboBox(const QComboBox &combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        option.frame = combo.hasFrame();
        option.iconSize = combo.iconSize();
        const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        // One pixel comes off each side of the edit field.
        const QRect area = field.adjusted(1, 0, -1, 0);
        for (int i = 0; i < combo.count(); ++i) {
            // Each entry's own icon, when it has one, adds the icon width plus 4 to what that
            // entry needs.
            const int iconPart = combo.itemIcon(i).isNull() ? 0 : combo.iconSize().width() + 4;
            measure(combo, area, combo.font(), combo.itemText(i), iconPart);
        }
    }

    void groupBox(const QGroupBox &box)
    {
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.text = box.title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = box.alignment();
        const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
        // The room spans the box's width less the label's left inset on both sides, whatever the
        // width of the label rectangle itself: a box 200 wide with its label at 8 gives 184, and a
        // negative left counts as 0.
        const QRect area(label.left(), label.top(), box.width() - 2 * std::max(0, label.left()), label.height());
        measure(box, area, box.font(), withoutMnemonic(box.title()));
    }

    // Cells are measured across only: a row below the pane is scrolled to, a column beyond
    // it is not expected to be.
    void table(const QTableView &table)
    {
        const QAbstractItemModel *model = table.model();
        if (!model)
            return;
        // The focus frame's margin plus one pixel comes off each side of a cell.
        const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (table.isRowHidden(row) || table.isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column);
                const QString text = index.data(Qt::DisplayRole).toString();
                const QVariant font = index.data(Qt::FontRole);
                QRect area = table.visualRect(index).adjusted(margin, 0, -margin, 0);
                // Moving the area to the top and making it one pixel high keeps rows scrolled
                // below the viewport from being clipped; only horizontal clipping counts, so a
                // column scrolled beyond the viewport has little or no room.
                area.setTop(0);
                area.setHeight(1);
                // The name joins the table's name, '!', the column header and the row header:
                // headers D and 26 on F1Book1 give F1Book1!D26.
                const QString name = controlName(table) + QLatin1Char('!')
                                     + model->headerData(column, Qt::Horizontal).toString()
                                     + model->headerData(row, Qt::Vertical).toString();
                // Cells are measured against the viewport, the widget that visualRect's rectangles
                // are placed in, and in the cell's own font when the model gives one.
                measure(*table.viewport(), area, font.isValid() ? font.value<QFont>() : table.font(), text, 0, name);
            }
        }
    }

    QList<CutText> result() const { return m_cut; }

private:
    const QWidget &m_window;
    QList<CutText> m_cut;
};

} // namespace

QString controlName(const QWidget &control)
{
    // A control without an object name is named by its class; an "index" property, when set, is
    // appended in parentheses, as in Label1(3).
    QString name = control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                                  : control.objectName();
    const QVariant index = control.property("index");
    if (index.isValid())
        name += QLatin1Char('(') + index.toString() + QLatin1Char(')');
    return name;
}

bool isPartOfQtControl(const QWidget &control)
{
    // The control itself and every ancestor are checked for the qt_ prefix.
    for (const QWidget *w = &control; w; w = w->parentWidget()) {
        if (w->objectName().startsWith(QLatin1String("qt_")))
            return true;
    }
    return false;
}

QList<CutText> cutTexts(const QWidget &window)
{
    Walk walk(window);
    // The window is measured itself, followed by every descendant that findChildren returns.
    QList<const QWidget *> controls{&window};
    for (const QWidget *child : window.findChildren<QWidget *>())
        controls.append(child);
    for (const QWidget *control : controls) {
        // Controls hidden relative to the window are skipped; the window itself is measured
        // regardless.
        if (control != &window && !control->isVisibleTo(&window))
            continue;
        // Only the first matching kind is measured, so each control is measured at most once, and
        // widgets of other kinds are not measured at all.
        if (const auto *label = qobject_cast<const QLabel *>(control))
            walk.label(*label);
        else if (const auto *panel = qobject_cast<const ThreeDPanel *>(control))
            walk.panel(*panel);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            walk.button(*button);
        else if (const auto *combo = qobject_cast<const QComboBox *>(control))
            walk.comboBox(*combo);
        else if (const auto *box = qobject_cast<const QGroupBox *>(control))
            walk.groupBox(*box);
        else if (const auto *table = qobject_cast<const QTableView *>(control))
            walk.table(*table);
    }
    return walk.result();
}

namespace {

bool isReachable(const QWidget &control)
{
    // A control counts as reachable through Tab focus, through a value a screen reader can change,
    // or through any accessible action other than merely setting focus; with no accessible
    // interface and no Tab focus it is unreachable.
    if (control.focusPolicy() & Qt::TabFocus)
        return true;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(&control));
    if (!accessible)
        return false;
    if (accessible->valueInterface())
        return true;
    const QAccessibleActionInterface *actions = accessible->actionInterface();
    if (!actions)
        return false;
    QStringList names = actions->actionNames();
    names.removeAll(QAccessibleActionInterface::setFocusAction());
    return !names.isEmpty();
}

// A reader meets a picture as an image and tells its user what it shows by its name alone.
bool isPicture(const QWidget &control)
{
    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(&control));
    return accessible && accessible->role() == QAccessible::Graphic;
}

} // namespace

QStringList unnamedControls(const QWidget &window)
{
    QStringList unnamed;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // Qt's inner parts are skipped, and so are controls that are neither enabled and reachable
        // nor pictures; a picture counts even when it is disabled.
        if (!control->isVisibleTo(&window) || isPartOfQtControl(*control)
            || !((control->isEnabled() && isReachable(*control)) || isPicture(*control)))
            continue;
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control));
        // A name made only of white space counts as no name, and so does a missing accessible
        // interface.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(controlName(*control));
    }
    return unnamed;
}

QStringList sameNamedControls(const QWidget &window)
{
    // Keying by parent widget and trimmed name means equal names in different frames are never
    // grouped together.
    QMap<QPair<const QWidget *, QString>, QStringList> byFrameAndName;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // Unlike unnamedControls, this check includes disabled controls and leaves out controls
        // that have no name.
        if (!control->isVisibleTo(&window) || isPartOfQtControl(*control) || !isReachable(*control))
            continue;
        const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control));
        const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
        if (!name.isEmpty())
            byFrameAndName[{control->parentWidget(), name}].append(controlName(*control));
    }
    QStringList shared;
    // Groups come out in the map's key order, and each lists its controls in the order
    // findChildren returned them.
    for (auto group = byFrameAndName.cbegin(); group != byFrameAndName.cend(); ++group) {
        if (group.value().size() > 1)
            shared.append(group.value().join(QStringLiteral(", ")) + QStringLiteral(": \"") + group.key().second
                          + QLatin1Char('"'));
    }
    return shared;
}

QString describe(const QString &window, const QString &language, const CutText &cut)
{
    // The first arg call fills %1 to %4 at once; the next two fill %5 and %6 with the pixel
    // counts.
    return QStringLiteral("window %1, control %2, language %3: \"%4\" needs %5 pixels, has %6")
        .arg(window, cut.control, language, cut.text)
        .arg(cut.needed)
        .arg(cut.room);
}

void ExpectTextsFit(const QWidget &window, const QString &language)
{
    // ADD_FAILURE does not stop the test, so every finding from all three checks is reported.
    for (const CutText &cut : cutTexts(window))
        ADD_FAILURE() << describe(window.objectName(), language, cut).toStdString();
    for (const QString &control : unnamedControls(window))
        ADD_FAILURE() << "window " << window.objectName().toStdString() << ", control " << control.toStdString()
                      << ": screen readers find no name";
    for (const QString &controls : sameNamedControls(window))
        ADD_FAILURE() << "window " << window.objectName().toStdString() << ", controls " << controls.toStdString()
                      << ": screen readers read one name for them";
}

} // namespace TextFit
