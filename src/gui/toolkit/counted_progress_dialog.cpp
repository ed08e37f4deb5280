/*
 * Builds a fixed-width dialog from a label, a bar and a Cancel button, and keeps label and bar in
 * step. Both change in setCount() alone, which the constructor calls too, so the dialog is never
 * shown without a text. The button's click and the Escape key end in the same signal, and neither
 * closes the dialog: that is left to the holder of the handle made in push().
 */
#include "toolkit/counted_progress_dialog.h"

#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kWidth = 340;
constexpr int kPadding = 20;
} // namespace

CountedProgressDialog::CountedProgressDialog(const QString &what, QWidget *parent)
    : QWidget(parent), m_what(what), m_label(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("countedProgressDialog"));
    setFixedWidth(kWidth);
    m_label->setObjectName(QStringLiteral("progressCount"));
    m_label->setWordWrap(true);
    QPalette text = m_label->palette();
    text.setColor(QPalette::WindowText, palette::darkBlue());
    m_label->setPalette(text);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(what);
    m_cancel->setObjectName(QStringLiteral("cancelProgressButton"));
    connect(m_cancel, &QPushButton::clicked, this, &CountedProgressDialog::cancelPressed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(14);
    column->addWidget(m_label);
    column->addWidget(m_bar);
    column->addWidget(m_cancel, 0, Qt::AlignRight);
    // The button takes the keyboard on the dialog's behalf. A key it does not use, such as Escape,
    // passes on to its parent and so reaches keyPressEvent() below.
    setFocusProxy(m_cancel);
    setCount(0, 0);
}

std::pair<CountedProgressDialog *, ProgressHandle> CountedProgressDialog::push(Navigator *navigator,
                                                                              const QString &what)
{
    if (!navigator)
        return {nullptr, ProgressHandle()};
    auto *dialog = new CountedProgressDialog(what);
    navigator->pushDialog(dialog, false);
    return {dialog, ProgressHandle(navigator, dialog)};
}

void CountedProgressDialog::setCount(int done, int total)
{
    if (total <= 0) {
        m_label->setText(m_what + QStringLiteral("…"));
        // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a share done.
        m_bar->setRange(0, 0);
        return;
    }
    m_label->setText(tr("%1: %2 of %3").arg(m_what).arg(done).arg(total));
    // The range goes first because QProgressBar ignores a value outside its range: if the total
    // grows from 10 to 30, setting 12 under the old range would be lost.
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

QString CountedProgressDialog::text() const
{
    return m_label->text();
}

void CountedProgressDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, rect());
}

void CountedProgressDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT cancelPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vantora
