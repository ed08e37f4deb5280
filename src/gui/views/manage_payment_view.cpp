#include "views/manage_payment_view.h"

#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "core/model/student_model.h"
#include "core/services/firebase_connect.h"
#include "toolkit/card_list_view.h"
#include "toolkit/change_follower.h"
#include "toolkit/document_change_follower.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "views/manage_payment_model.h"
#include "views/payment_card_delegate.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace vantora {

ManagePayment::ManagePayment(QWidget *parent)
    : QWidget(parent)
    , m_state(new LoadStateView(this))
    , m_list(new CardListView)
    , m_model(new ManagePaymentModel(this))
    , m_pageFailure(new CustomText(QString(), this))
{
    setObjectName(QStringLiteral("managePayment"));
    m_state->message()->setObjectName(QStringLiteral("paymentsMessage"));
    m_list->setObjectName(QStringLiteral("paymentsList"));
    m_list->setAccessibleName(QStringLiteral("Payments"));
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    m_list->setCardDelegate(new PaymentCardDelegate(m_list, m_list));
    m_list->verticalScrollBar()->setSingleStep(PaymentCardDelegate::RowHeight / 3);
    m_state->setContent(m_list);

    m_pageFailure->setObjectName(QStringLiteral("paymentsPageFailure"));
    m_pageFailure->setColor(palette::errorRed());
    m_pageFailure->setTextAlign(Qt::AlignCenter);
    m_pageFailure->setOverflow(CustomText::Overflow::Visible);
    m_pageFailure->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 30, 20, 10);
    column->addWidget(m_state, 1);
    column->addWidget(m_pageFailure);

    // Names are read once the list has settled after a change, not at every step of it.
    m_names.setSingleShot(true);
    m_names.setInterval(0);
    connect(&m_names, &QTimer::timeout, this, &ManagePayment::readNames);
    const auto scheduleNames = [this] { m_names.start(); };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, scheduleNames);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, scheduleNames);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, scheduleNames);
    m_list->viewport()->installEventFilter(this);
    // Payments and names written here or on another machine show where the list was: a
    // student's change only asks again for the names on screen.
    new DocumentChangeFollower(
        this, PaymentModel::collection(), [this](const QStringList &ids) { patch(ids); }, [this] { reread(); },
        [this](const QString &message) {
            // What is listed stays, saying that it may be out of date until the list is read again.
            m_pageFailure->setText(QStringLiteral("Error: ") + message);
            m_pageFailure->show();
        });
    new ChangeFollower(this, {StudentModel::collection()}, [this] {
        m_model->markNamesStale();
        m_names.start();
    });

    readPage(QString(), FirstPageSize);
}

void ManagePayment::reread()
{
    // One read at a time: a change during a read is followed once it is done.
    if (!m_complete || m_patching) {
        m_rereadWhenDone = true;
        return;
    }
    // The whole list read again holds the payments waiting to be patched.
    m_patchWhenDone.clear();
    m_complete = false;
    m_rereading = true;
    readPage(QString(), RereadPageSize);
}

void ManagePayment::patch(const QStringList &ids)
{
    if (!m_complete || m_patching) {
        m_patchWhenDone += ids;
        return;
    }
    m_patching = true;
    whenFinished(
        FirebaseConnect().getPaymentsByIds(ids), this,
        [this, ids](const QList<PaymentModel> &payments) {
            m_model->applyPayments(ids, payments);
            m_names.start();
            patchDone();
        },
        [this](const QString &) {
            // The list can no longer be trusted: read again, which says so if it fails too.
            m_rereadWhenDone = true;
            patchDone();
        });
}

void ManagePayment::patchDone()
{
    m_patching = false;
    if (std::exchange(m_rereadWhenDone, false))
        reread();
    else if (!m_patchWhenDone.isEmpty())
        patch(std::exchange(m_patchWhenDone, {}));
}

void ManagePayment::rereadDone()
{
    const int scroll = m_list->verticalScrollBar()->value();
    const int current = m_list->currentIndex().row();
    m_model->showPending();
    m_rereading = false;
    m_pageFailure->hide();
    if (m_model->rowCount() == 0) {
        m_state->showMessage(QStringLiteral("No Payments yet"));
    } else {
        m_state->showContent();
        if (current >= 0)
            m_list->setCurrentIndex(m_model->index(qMin(current, m_model->rowCount() - 1)));
        m_list->verticalScrollBar()->setValue(scroll);
    }
    m_names.start();
}

void ManagePayment::readDone()
{
    m_complete = true;
    if (m_rereading)
        rereadDone();
    if (m_rereadWhenDone) {
        m_rereadWhenDone = false;
        reread();
    } else if (!m_patchWhenDone.isEmpty()) {
        patch(std::exchange(m_patchWhenDone, {}));
    }
}

void ManagePayment::readPage(const QString &afterId, int limit)
{
    const bool first = afterId.isEmpty();
    whenFinished(
        FirebaseConnect().getPaymentsPage(afterId, limit), this,
        [this, limit, first](const QList<PaymentModel> &page) { pageRead(page, limit, first); },
        [this, first](const QString &message) { pageFailed(message, first); });
}

void ManagePayment::pageRead(const QList<PaymentModel> &page, int limit, bool first)
{
    if (m_rereading) {
        // What is shown stays until the whole new answer is in. The next page is asked
        // for first, so that the worker reads it while this one is taken in.
        const bool last = page.size() < limit || !page.last().id;
        if (!last)
            readPage(*page.last().id, RereadPageSize);
        m_model->addPending(page);
        if (last)
            readDone();
        return;
    }
    if (first && page.isEmpty()) {
        m_state->showMessage(QStringLiteral("No Payments yet"));
        readDone();
        return;
    }
    m_model->appendPayments(page);
    if (first) {
        m_state->showContent();
        // Asked before the next page, so that the backend answers it first.
        readNames();
    }
    if (page.size() < limit || !page.last().id)
        readDone();
    else
        readPage(*page.last().id, PageSize);
}

void ManagePayment::pageFailed(const QString &message, bool first)
{
    if (m_rereading) {
        // The list read before stays, saying that it could not be brought up to date.
        m_rereading = false;
        m_model->dropPending();
    } else if (first) {
        m_state->showError(message);
        readDone();
        return;
    }
    // What was read stays listed; the rest could not be.
    m_pageFailure->setText(QStringLiteral("Error: ") + message);
    m_pageFailure->show();
    readDone();
}

QPair<int, int> ManagePayment::rowsOnScreen(bool around) const
{
    const int rows = m_model->rowCount();
    // Before its first layout the list may not have its height yet: the window's will do.
    const int height = m_list->viewport()->height() > 0 ? m_list->viewport()->height() : window()->height();
    const int first = m_list->verticalScrollBar()->value() / PaymentCardDelegate::RowHeight;
    const int shown = height / PaymentCardDelegate::RowHeight + 1;
    const int margin = around ? shown : 0;
    return {qMax(0, first - margin), qMin(rows - 1, first + shown - 1 + margin)};
}

void ManagePayment::readNames()
{
    // One batch at a time: when it is back, the rows then on screen are looked at again.
    if (m_readingNames || m_model->rowCount() == 0)
        return;
    const auto [first, last] = rowsOnScreen(true);
    const QStringList ids = m_model->studentsToRead(first, last, NameBatchLimit);
    if (ids.isEmpty())
        return;
    m_readingNames = true;
    m_model->markReading(ids);
    whenFinished(
        FirebaseConnect().getStudentsByIds(ids), this,
        [this, ids](const QList<StudentModel> &students) {
            m_readingNames = false;
            m_model->studentsRead(ids, students);
            m_names.start();
        },
        [this, ids](const QString &message) {
            m_readingNames = false;
            m_model->studentsFailed(ids, message);
            m_names.start();
        });
}

bool ManagePayment::screenShown() const
{
    if (m_state->state() == LoadStateView::State::Message)
        return true;
    if (m_state->state() != LoadStateView::State::Content)
        return false;
    const auto [first, last] = rowsOnScreen(false);
    for (int row = first; row <= last; ++row) {
        if (!m_model->isResolved(row))
            return false;
    }
    return true;
}

bool ManagePayment::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        m_names.start();
    return QWidget::eventFilter(watched, event);
}

} // namespace vantora
