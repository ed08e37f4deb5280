/*
 * Shows a strip of wrapped white text at the foot of a window and deletes it after a delay. The
 * constructor is private, so bars come from the static show(), which removes older ones, then
 * places, shows and raises the new one and starts its timer. Meanwhile an event filter on the
 * window keeps the bar at the bottom and on top.
 */
#include "toolkit/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace vantora {

namespace {
const QString kObjectName = QStringLiteral("snackBar");
constexpr int kPaddingX = 24;
constexpr int kPaddingY = 14;
} // namespace

SnackBar::SnackBar(const QString &text, const QColor &background, QWidget *window)
    : QWidget(window), m_label(new QLabel(text, this)), m_background(background)
{
    setObjectName(kObjectName);
    setAccessibleName(text);
    m_label->setObjectName(QStringLiteral("snackBarText"));
    m_label->setWordWrap(true);
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(labelPalette);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
    layout->addWidget(m_label);
    window->installEventFilter(this);
}

void SnackBar::show(QWidget *anyWidgetInWindow, const QString &text, int milliseconds,
                    QColor background)
{
    if (!anyWidgetInWindow)
        return;
    QWidget *window = anyWidgetInWindow->window();
    // Bars are direct children of their window, so the search need not descend further.
    for (SnackBar *older : window->findChildren<SnackBar *>(kObjectName, Qt::FindDirectChildrenOnly)) {
        // deleteLater() acts only once control is back in the event loop; hiding removes the old
        // message at once.
        older->hide();
        older->deleteLater();
    }
    auto *bar = new SnackBar(text, background, window);
    bar->placeAtBottom();
    // Qualified because the static show() hides the inherited one.
    bar->QWidget::show();
    bar->raise();
    // The bar is the timer's context, so the call is dropped if a newer message or the closing
    // window deletes it first. Negative delays count as zero.
    QTimer::singleShot(qMax(0, milliseconds), bar, &QObject::deleteLater);
}

QString SnackBar::text() const
{
    return m_label->text();
}

QColor SnackBar::background() const
{
    return m_background;
}

void SnackBar::placeAtBottom()
{
    const QWidget *window = parentWidget();
    // A narrow window wraps the text onto more lines, so the height follows from the width.
    // heightForWidth() gives -1 when the layout has no such dependency, and the size hint is used
    // then.
    const int barHeight = heightForWidth(window->width()) > 0 ? heightForWidth(window->width())
                                                              : sizeHint().height();
    setGeometry(0, window->height() - barHeight, window->width(), barHeight);
}

// Raising waits for the next turn of the event loop, because ChildAdded can arrive while the new
// child is still being constructed.
bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeAtBottom();
    // Stay above widgets the window adds after us.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded)
        QTimer::singleShot(0, this, &QWidget::raise);
    return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

} // namespace vantora
