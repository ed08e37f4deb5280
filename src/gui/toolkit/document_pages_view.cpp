/*
 * Lays page tiles out in a scrolled column and fills them with pictures drawn in the background.
 * Setting a document, resizing and scrolling all lead to renderWanted(), which drops pictures out
 * of reach and starts at most one drawing. pageDrawn() delivers the result and calls
 * renderWanted() again, so the chain runs until each page within reach has a picture of the right
 * width. m_rendering holds the page being drawn, or -1 when none is, and a generation number tells
 * drawings of an earlier document from those of the current one.
 */
#include "toolkit/document_pages_view.h"

#include "toolkit/document_page_tile.h"

#include <QScrollBar>
#include <QTimer>
#include <QtConcurrent>

#include <utility>

namespace vantora {

namespace {
constexpr int kGap = 16;
constexpr int kMaxWidth = 900;
constexpr int kMinWidth = 200;
// Pages this far from sight, in views' heights, keep or get their pictures.
constexpr double kNearby = 1.0;
} // namespace

DocumentPagesView::DocumentPagesView(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("documentPages"));
    setAccessibleName(tr("Pages"));
    // The pages are placed by hand, so that where a page lies is known at once (a layout
    // would place them only at its next turn).
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette behind = palette();
    behind.setColor(QPalette::Window, QColor(0xE4, 0xE8, 0xEF));
    setPalette(behind);
    setBackgroundRole(QPalette::Window);
    verticalScrollBar()->setSingleStep(40);
    connect(&m_inFlight, &QFutureWatcherBase::finished, this, &DocumentPagesView::pageDrawn);
}

DocumentPagesView::~DocumentPagesView()
{
    // Cancelling does not interrupt a QtConcurrent::run() call that has begun, hence the wait that
    // follows.
    m_inFlight.cancel();
    m_inFlight.waitForFinished();
}

void DocumentPagesView::setDocument(const PrintedDocument &document)
{
    m_document = document;
    ++m_generation; // a page still being drawn is of the document before

    auto *sheets = new QWidget;
    sheets->setAutoFillBackground(false);
    // These pointers belong to the old sheet, which setWidget() deletes below along with its
    // tiles.
    m_tiles.clear();
    const int pages = m_document.pageCount();
    for (int page = 0; page < pages; ++page) {
        const auto [part, pageInPart] = m_document.locate(page);
        // The part's text on its first page, so that a screen reader reads it once.
        const QString text = pageInPart == 0 ? m_document.partTexts.value(part) : QString();
        auto *tile = new DocumentPageTile(page, pages, text, sheets);
        connect(tile, &DocumentPageTile::focused, this,
                [this](DocumentPageTile *focused) { ensureWidgetVisible(focused, 0, kGap); });
        m_tiles.append(tile);
    }
    setWidget(sheets);
    sizeTiles();
}

int DocumentPagesView::tileWidth() const
{
    // The viewport less a gap on both sides, kept within limits: 1000 pixels give 968, cut to 900;
    // 150 give 118, raised to 200.
    return qBound(kMinWidth, viewport()->width() - 2 * kGap, kMaxWidth);
}

int DocumentPagesView::tileHeight() const
{
    const QSizeF page = PagedDocument::pageSize();
    return qRound(tileWidth() * page.height() / page.width());
}

int DocumentPagesView::tileTop(int page) const
{
    // With tiles 1000 high, page 0 starts at 16 and page 2 at 16 + 2 * 1016 = 2048. Called with
    // the number of pages, it gives the height of the whole column, closing gap included.
    return kGap + page * (tileHeight() + kGap);
}

void DocumentPagesView::sizeTiles()
{
    if (!widget())
        return;
    const int width = tileWidth();
    const int height = tileHeight();
    // Centres the column once it has reached its greatest width: a viewport of 1000 with tiles of
    // 900 leaves 50 on the left.
    const int left = qMax(kGap, (viewport()->width() - width) / 2);
    for (DocumentPageTile *tile : std::as_const(m_tiles))
        tile->setGeometry(left, tileTop(tile->page()), width, height);
    widget()->resize(qMax(viewport()->width(), width + 2 * kGap), tileTop(int(m_tiles.size())));
    // Runs when control is back in the event loop, after the current resize or setDocument() is
    // done. The view is the timer's context, so nothing runs if it has gone by then.
    QTimer::singleShot(0, this, [this] { renderWanted(); });
}

void DocumentPagesView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    sizeTiles();
}

void DocumentPagesView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    renderWanted();
}

bool DocumentPagesView::isWanted(const DocumentPageTile *tile) const
{
    const int height = tileHeight();
    // The page's top relative to the visible area. In a viewport 600 high, a page is wanted if its
    // bottom lies below -600 and its top above 1200.
    const int top = tileTop(tile->page()) - verticalScrollBar()->value();
    const int reach = int(viewport()->height() * kNearby);
    return top + height > -reach && top < viewport()->height() + reach;
}

int DocumentPagesView::renderedPages() const
{
    // Pictures are measured in device pixels: a tile 900 wide on a screen with ratio 2 needs a
    // picture of 1800.
    const int width = qRound(tileWidth() * devicePixelRatioF());
    return int(std::count_if(m_tiles.cbegin(), m_tiles.cend(),
                             [width](const DocumentPageTile *tile) { return tile->imageWidth() == width; }));
}

void DocumentPagesView::renderWanted()
{
    const qreal ratio = devicePixelRatioF();
    const int width = qRound(tileWidth() * ratio);
    DocumentPageTile *next = nullptr;
    // The loop goes through all the tiles even while a drawing runs, so that pages out of reach
    // give up their memory at once. A picture of an outdated width stays, stretched to the tile,
    // until its replacement arrives.
    for (DocumentPageTile *tile : std::as_const(m_tiles)) {
        if (!isWanted(tile)) {
            tile->setImage(QImage());
            continue;
        }
        if (!next && tile->imageWidth() != width)
            next = tile;
    }
    if (!next || m_rendering >= 0)
        return;
    m_rendering = next->page();
    const auto [part, pageInPart] = m_document.locate(next->page());
    const PagedDocument document = m_document.document;
    // The worker gets copies of all it needs and never touches the view or its tiles, which belong
    // to the window's thread.
    const QFuture<QImage> drawing = QtConcurrent::run([document, part = part, pageInPart = pageInPart, width, ratio] {
        QImage rendered = document.pageImage(part, pageInPart, width);
        rendered.setDevicePixelRatio(ratio);
        return rendered;
    });
    m_renderingFor = m_generation;
    m_inFlight.setFuture(drawing);
}

// The watcher tells, rather than a continuation of the future: a future the view keeps
// must not be handed on to a continuation that outlives it.
void DocumentPagesView::pageDrawn()
{
    // The slot is freed before the early return below; otherwise renderWanted() would see a
    // drawing still running and start no other.
    const int page = std::exchange(m_rendering, -1);
    const QFuture<QImage> drawn = m_inFlight.future();
    // A drawing for an earlier document is discarded, and so is one that ended without a result,
    // since result() must not be called then.
    if (page < 0 || m_renderingFor != m_generation || drawn.resultCount() == 0)
        return renderWanted();
    // The page may have been scrolled out of reach while it was drawn; storing its picture would
    // keep memory that renderWanted() is meant to free.
    if (page < m_tiles.size() && isWanted(m_tiles.at(page)))
        m_tiles.at(page)->setImage(drawn.result());
    Q_EMIT pageRendered(page);
    renderWanted();
}

} // namespace vantora
