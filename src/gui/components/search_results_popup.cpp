/*
 * Shows the outcome of a search as a card floating over its host: a count on top, and below it the
 * list or a message. showResults() and showFailure() fill it and announce the outcome to screen
 * readers, but neither makes it visible; the owner calls placeUnder() and shows it. Keys pressed
 * in the list pass through eventFilter(), which turns those that leave the list into the
 * leaveList() signal.
 */
#include "components/search_results_popup.h"

#include "components/search_results_delegate.h"
#include "components/search_results_model.h"
#include "const/custom_text.h"
#include "const/load_state_view.h"
#include "toolkit/palette.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int MaxWidth = 520;
constexpr int Margin = 10;
constexpr int CountHeight = 28;
} // namespace

SearchResultsPopup::SearchResultsPopup(QWidget *host)
    : QFrame(host), m_count(new CustomText), m_state(new LoadStateView), m_list(new QListView),
      m_model(new SearchResultsModel(this))
{
    setObjectName(QStringLiteral("searchResultsPopup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(4);
    m_count->setObjectName(QStringLiteral("searchResultCount"));
    m_count->setFontSize(10);
    m_count->setColor(palette::darkBlue());
    m_count->setFixedHeight(CountHeight);
    layout->addWidget(m_count);
    m_state->message()->setObjectName(QStringLiteral("searchResultsMessage"));
    m_state->message()->setFontSize(12);
    layout->addWidget(m_state, 1);

    m_list->setObjectName(QStringLiteral("searchResultsList"));
    m_list->setAccessibleName(QStringLiteral("Search results"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new SearchResultsDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->installEventFilter(this);
    m_state->setContent(m_list);
    // Hidden explicitly, so that showing the host does not show this child along with it.
    hide();
}

void SearchResultsPopup::showResults(const SearchResults &results)
{
    const QModelIndex current = m_list->currentIndex();
    // The model reset in setResults() clears the current index, so the row is remembered by its
    // accessible text, which holds kind, title and detail.
    const QString currentTitle = current.isValid() ? current.data(Qt::AccessibleTextRole).toString() : QString();
    m_model->setResults(results);
    const int found = m_model->rowCount();
    const QString count = found == 1 ? QStringLiteral("1 result") : QStringLiteral("%1 results").arg(found);
    m_count->setText(count);
    if (found == 0) {
        m_state->showMessage(QStringLiteral("Nothing found for \u201c%1\u201d").arg(results.text.trimmed()));
    } else {
        m_state->showContent();
        for (int row = 0; row < found; ++row) {
            // With no earlier row the remembered text is empty and matches nothing, since an
            // accessible text holds at least its colon. Among rows with equal text the last one
            // becomes current.
            if (m_model->index(row).data(Qt::AccessibleTextRole).toString() == currentTitle)
                m_list->setCurrentIndex(m_model->index(row));
        }
    }
    announce(count);
}

void SearchResultsPopup::showFailure(const QString &message)
{
    m_count->setText(QString());
    m_state->showError(message);
    announce(QStringLiteral("Error: ") + message);
}

// Screen readers hear the count as the list's description whenever it changes.
void SearchResultsPopup::announce(const QString &text)
{
    m_list->setAccessibleDescription(text);
    m_count->setAccessibleName(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(m_count, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void SearchResultsPopup::placeUnder(const QWidget *anchor)
{
    QWidget *host = parentWidget();
    // The anchor's bottom right corner, 4 pixels lower, in the host's coordinates; mapTo()
    // requires the host to be an ancestor of the anchor.
    const QPoint below = anchor->mapTo(host, QPoint(anchor->width(), anchor->height() + 4));
    // With the anchor's right edge at 400 the width is 390, which leaves the margin free on the
    // left.
    const int width = std::min(MaxWidth, below.x() - Margin);
    const int rows = std::max(1, m_model->rowCount());
    // Room for four headings is counted however many appear, and for one row at least, so that a
    // message fits. Three rows give 20 + 28 + 4 + 156 + 120 = 328.
    const int wanted = 2 * Margin + CountHeight + 4 + rows * SearchResultsDelegate::RowHeight
        + 4 * SearchResultsDelegate::SectionHeight;
    const int height = std::min(wanted, host->height() - below.y() - Margin);
    setGeometry(below.x() - width, below.y(), width, std::max(height, 120));
    raise();
}

bool SearchResultsPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Without a current row, row() is -1, so Up leaves the list then as well.
        const bool onFirst = m_list->currentIndex().row() <= 0;
        if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_Up && onFirst)) {
            Q_EMIT leaveList();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SearchResultsPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the width of the 3 pixel pen, so the outline is not clipped at the widget's
    // edge.
    const QRectF card = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 3));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 12, 12);
}

} // namespace vantora
