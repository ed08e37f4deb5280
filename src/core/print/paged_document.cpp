/*
 * Lays each HTML part out as a QTextDocument measured against a small reference image, then draws
 * its pages through a painter scaled to the target, so that line and page breaks come from the
 * layout and not from the device. paint() walks the parts and their pages for a printer or a PDF,
 * toPdf() runs it on a writer into memory, and pageImage() draws a single page into a picture.
 * Both routes share layOut() and paintPage(). Layouts are not kept between calls: a part is laid
 * out again for each painting and freed after it.
 */
#include "core/print/paged_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <cmath>
#include <memory>

namespace vantora {

namespace {

// About 11.8 layout dots, for what is painted directly. Lengths handed to QTextDocument use
// kCssMillimetre instead, because the document scales those itself.
constexpr qreal kMillimetre = PagedDocument::LayoutDpi / 25.4;
// QTextDocument takes lengths in its formats (margins, padding, widths) as pixels of 1/96
// inch and scales them to its device.
constexpr qreal kCssMillimetre = 96 / 25.4;
constexpr qreal kSideMargin = 18;
constexpr qreal kTopMargin = 15;
// Leaves room for the footer, whose text box reaches from 11 mm to about 16.6 mm above the paper's
// edge.
constexpr qreal kBottomMargin = 22;
// The footer's baseline above the paper's edge.
constexpr qreal kFooterBaseline = 11 * kMillimetre;
constexpr qreal kFooterPoints = 8;

// A part laid out on a reference device of LayoutDpi, whatever it is painted on later.
struct LaidOut
{
    // The document's layout holds a plain pointer to this image, so the image must outlive the
    // document and stay at its address. Being declared first it is destroyed last, and layOut()
    // keeps the whole struct on the heap.
    QImage reference;
    std::unique_ptr<QTextDocument> document;
    int pages = 0;
};

std::unique_ptr<LaidOut> layOut(const PagedDocument::Part &part, const QFont &font)
{
    auto laidOut = std::make_unique<LaidOut>();
    laidOut->reference = QImage(1, 1, QImage::Format_ARGB32);
    // QImage takes its resolution per metre: 300 / 0.0254 gives 11811.
    const int dotsPerMetre = qRound(PagedDocument::LayoutDpi / 0.0254);
    laidOut->reference.setDotsPerMeterX(dotsPerMetre);
    laidOut->reference.setDotsPerMeterY(dotsPerMetre);
    laidOut->document = std::make_unique<QTextDocument>();
    QTextDocument &document = *laidOut->document;
    document.documentLayout()->setPaintDevice(&laidOut->reference);
    document.setUseDesignMetrics(true);
    document.setDefaultFont(font);
    for (auto it = part.images.cbegin(); it != part.images.cend(); ++it)
        document.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    document.setHtml(part.html);
    // Set after setHtml(), which rebuilds the document's content and would drop these margins. 18
    // mm becomes about 68 CSS pixels here, which the layout scales to about 213 dots.
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setLeftMargin(kSideMargin * kCssMillimetre);
    frame.setRightMargin(kSideMargin * kCssMillimetre);
    frame.setTopMargin(kTopMargin * kCssMillimetre);
    frame.setBottomMargin(kBottomMargin * kCssMillimetre);
    document.rootFrame()->setFrameFormat(frame);
    // The finite page height is what makes the layout break the text into pages; pageCount()
    // depends on it.
    document.setPageSize(PagedDocument::pageSize());
    laidOut->pages = qMax(1, document.pageCount());
    return laidOut;
}

// One page in layout units, the painter already scaled to them.
// Across the page from its lower left to its upper right, over the text but letting it
// show through.
void paintWatermark(QPainter &painter, const QString &text, const QFont &font)
{
    const QSizeF size = PagedDocument::pageSize();
    QFont large = font;
    large.setBold(true);
    // About 354 dots on a page some 2480 dots wide.
    large.setPixelSize(qRound(size.width() / 7));
    painter.save();
    painter.setFont(large);
    painter.setPen(QColor(200, 30, 30, 90));
    // The origin moves to the page's centre before turning, so the text turns around it. The angle
    // is that of the page's diagonal, about 55 degrees, negative because y grows downwards. The
    // box is centred on the origin and wider than the diagonal is long.
    painter.translate(size.width() / 2, size.height() / 2);
    painter.rotate(-std::atan2(size.height(), size.width()) * 180 / M_PI);
    const QRectF box(-size.width(), -large.pixelSize(), 2 * size.width(), 2 * large.pixelSize());
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

// Draws the page's slice of the layout, then the footer, then the watermark last so that it lies
// over both. `page` counts from 0 within the part.
void paintPage(QPainter &painter, const LaidOut &laidOut, int page, const PagedDocument::Part &part, const QFont &font)
{
    const QString &footer = part.footer;
    const QSizeF size = PagedDocument::pageSize();
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    // The layout is one tall strip of pages: for page 1 it is moved up by one page height, about
    // 3508 dots. The painter's clip was set before the move and stays on the paper, while
    // context.clip is in the strip's own coordinates and so needs the page's offset.
    painter.translate(0, -page * size.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, page * size.height()), size);
    // Text without a colour of its own takes the palette's, which could be light under a dark
    // theme.
    context.palette.setColor(QPalette::Text, Qt::black);
    laidOut.document->documentLayout()->draw(&painter, context);
    painter.restore();

    // In layout dots, so that it is the same size on every device.
    QFont small = font;
    // 8 points are 33 dots at 300 dpi.
    small.setPixelSize(qRound(kFooterPoints * PagedDocument::LayoutDpi / 72));
    painter.save();
    painter.setFont(small);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    const qreal baseline = size.height() - kFooterBaseline;
    const QRectF line(kSideMargin * kMillimetre, baseline - 2 * small.pixelSize(),
                      size.width() - 2 * kSideMargin * kMillimetre, 2 * small.pixelSize());
    const QString number = QStringLiteral("Page %1 of %2").arg(page + 1).arg(laidOut.pages);
    painter.drawText(line, Qt::AlignRight | Qt::AlignBottom, number);
    // The number's width and a gap of 4 mm are taken from the footer's room, so a long footer ends
    // in an ellipsis before it reaches the number.
    const qreal numberWidth = painter.fontMetrics().horizontalAdvance(number) + 4 * kMillimetre;
    painter.drawText(line.adjusted(0, 0, -numberWidth, 0), Qt::AlignLeft | Qt::AlignBottom,
                     painter.fontMetrics().elidedText(footer, Qt::ElideRight, int(line.width() - numberWidth)));
    painter.restore();
    if (!part.watermark.isEmpty())
        paintWatermark(painter, part.watermark, font);
}

} // namespace

QSizeF PagedDocument::pageSize()
{
    return QPageSize(QPageSize::A4).sizePixels(LayoutDpi);
}

// Lays out one part at a time and frees it once `painted` has seen its text, so a long document
// does not hold the layouts of its other parts in memory.
bool PagedDocument::paint(QPagedPaintDevice &device, const PartPainted &painted) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF size = pageSize();
    // The smaller ratio keeps the whole page on the device, and the offset centres what room is
    // left. A 600 dpi page of twice the layout's size gives a scale of 2 and no offset.
    const qreal scale = qMin(device.width() / size.width(), device.height() / size.height());
    const QPointF offset((device.width() - size.width() * scale) / 2, (device.height() - size.height() * scale) / 2);
    bool first = true;
    for (int index = 0; index < m_parts.size(); ++index) {
        const Part &part = m_parts.at(index);
        const std::unique_ptr<LaidOut> laidOut = layOut(part, m_font);
        for (int page = 0; page < laidOut->pages; ++page) {
            // The painter's begin() has already opened the first page, so a new one is asked for
            // only before the later ones; otherwise the document would start with a blank page.
            if (!first)
                device.newPage();
            first = false;
            painter.save();
            painter.translate(offset);
            painter.scale(scale, scale);
            paintPage(painter, *laidOut, page, part, m_font);
            painter.restore();
        }
        // A refusal after the last part counts as stopped too. Pages already painted stay on the
        // device.
        if (painted && !painted(index, laidOut->pages, laidOut->document->toPlainText())) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

QByteArray PagedDocument::toPdf(const PartPainted &painted) const
{
    QByteArray bytes;
    {
        // Writer and buffer live in this inner block, so both are closed before the bytes are
        // returned. When paint() fails or is stopped, what was written so far is dropped and an
        // empty array returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Vantora"));
        writer.setResolution(LayoutDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        if (!paint(writer, painted))
            return {};
    }
    return bytes;
}

QImage PagedDocument::pageImage(int part, int page, int width) const
{
    const QSizeF size = pageSize();
    QImage image(width, qRound(width * size.height() / size.width()), QImage::Format_RGB32);
    image.fill(Qt::white);
    // A part or page out of range gives a blank white page of the right proportions: 620 pixels
    // wide makes 877 high.
    if (part < 0 || part >= m_parts.size())
        return image;
    const std::unique_ptr<LaidOut> laidOut = layOut(m_parts.at(part), m_font);
    if (page < 0 || page >= laidOut->pages)
        return image;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const qreal scale = width / size.width();
    painter.scale(scale, scale);
    paintPage(painter, *laidOut, page, m_parts.at(part), m_font);
    return image;
}

} // namespace vantora
