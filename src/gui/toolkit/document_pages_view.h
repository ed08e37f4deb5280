#pragma once

#include "core/print/printed_document.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QScrollArea>

namespace vantora {

class DocumentPageTile;

// The pages of a printed document one under the other, as wide as the view allows.
// Only the pages in sight and a few around them are rendered, one at a time on a
// worker thread from the same laid-out document the PDF was written from; pages far
// from sight let their pictures go, so that a long document costs little memory.
class DocumentPagesView : public QScrollArea
{
    Q_OBJECT

public:
    explicit DocumentPagesView(QWidget *parent = nullptr);
    // Waits for a page being drawn, at most one page's work: it lays text out, which must
    // end before the application's fonts go.
    ~DocumentPagesView() override;

    void setDocument(const PrintedDocument &document);
    const QList<DocumentPageTile *> &tiles() const { return m_tiles; }
    // The pages whose pictures are shown at the width they need now.
    int renderedPages() const;

Q_SIGNALS:
    // Each time a page's picture arrives.
    void pageRendered(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int tileWidth() const;
    int tileHeight() const;
    // Where the page's top lies in the column of pages.
    int tileTop(int page) const;
    void sizeTiles();
    void renderWanted();
    void pageDrawn();
    bool isWanted(const DocumentPageTile *tile) const;

    PrintedDocument m_document;
    QList<DocumentPageTile *> m_tiles;
    int m_rendering = -1;
    // The page being drawn on a worker, waited for when the view goes.
    QFutureWatcher<QImage> m_inFlight;
    int m_generation = 0;   // the document's, changed by setDocument()
    int m_renderingFor = 0; // the generation of the page being drawn
};

} // namespace vantora
