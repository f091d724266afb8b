#include "platform/widgets/BackdropLabel.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

BackdropLabel::BackdropLabel(QWidget *parent)
    : QLabel(parent)
{
}

void BackdropLabel::showText(const QString &text)
{
    if (text == this->text())
        return;
    if (!m_backdrop.isNull() && isVisible() && standsAloneOverItsWindows()) {
        watchWidgetsBeneath();
        m_backdropTouched = false;
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    setText(text);
}

bool BackdropLabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ScreenChangeInternal:
        forgetBackdrop();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

// A widget beneath that paints around the label while it stands opaque painted what was
// beneath it too, were the label not opaque: the kept pixels may be old.
bool BackdropLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && testAttribute(Qt::WA_OpaquePaintEvent)) {
        auto *beneath = static_cast<QWidget *>(watched);
        if (beneath->isAncestorOf(this)) {
            const QRect around(mapTo(beneath, QPoint(-1, -1)), size() + QSize(2, 2));
            if (static_cast<QPaintEvent *>(event)->region().intersects(around))
                m_backdropTouched = true;
        }
    }
    return false;
}

void BackdropLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            painter.drawImage(QPointF(0, 0), m_backdrop);
            if (m_backdropTouched) {
                // Painted again at once, over what is beneath it now.
                forgetBackdrop();
                QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
            }
        } else if (const QImage *window = windowPicture(painter)) {
            keepBackdrop(*event, painter, *window);
        }
    }
    QLabel::paintEvent(event);
}

void BackdropLabel::watchWidgetsBeneath()
{
    QList<QPointer<QWidget>> beneath;
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        beneath.append(widget);
        if (widget->isWindow())
            break;
    }
    if (beneath == m_watched)
        return;
    for (QWidget *widget : std::as_const(beneath)) {
        widget->removeEventFilter(this);
        widget->installEventFilter(this);
    }
    m_watched = beneath;
}

// No control beneath the label at any level overlaps it, shown or hidden: only the windows
// it stands in paint there.
bool BackdropLabel::standsAloneOverItsWindows() const
{
    const QWidget *above = this;
    QRect area = rect();
    for (const QWidget *beneath = parentWidget(); beneath; above = beneath, beneath = beneath->parentWidget()) {
        area.translate(above->pos());
        for (const QObject *object : beneath->children()) {
            if (object == above)
                break; // later children stand above it
            const auto *control = qobject_cast<const QWidget *>(object);
            if (control && !control->isWindow() && control->geometry().intersects(area))
                return false;
        }
        if (beneath->isWindow())
            break;
    }
    return true;
}

// The window's own picture in memory when the painter paints into it (not into a picture
// of the label made elsewhere), with no scaling or turning between the label and that
// picture but the device's pixel ratio.
const QImage *BackdropLabel::windowPicture(const QPainter &painter) const
{
    QBackingStore *store = backingStore();
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!store || !device || device != store->paintDevice() || device->devType() != QInternal::Image
        || painter.deviceTransform().type() > QTransform::TxScale)
        return nullptr;
    return static_cast<const QImage *>(device);
}

// Painted whole over what the window has just painted beneath it: the pixels beneath are
// read from the window's picture before the text is drawn.
void BackdropLabel::keepBackdrop(const QPaintEvent &event, const QPainter &painter, const QImage &window)
{
    forgetBackdrop();
    if (!(QRegion(rect()) - event.region()).isEmpty() || !standsAloneOverItsWindows())
        return;
    const QRect beneath = painter.deviceTransform().mapRect(QRectF(rect())).toAlignedRect();
    if (!window.rect().contains(beneath))
        return;
    m_backdrop = window.copy(beneath);
    m_backdrop.setDevicePixelRatio(devicePixelRatioF());
    watchWidgetsBeneath();
}

void BackdropLabel::forgetBackdrop()
{
    m_backdrop = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}
