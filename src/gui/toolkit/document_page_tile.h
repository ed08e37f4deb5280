#pragma once

#include <QImage>
#include <QWidget>

namespace vantora {

// One page of a document preview: the page's picture once it is rendered, a blank sheet
// until then. Focus reaches it, and assistive technology reads it by its name ("Page 2
// of 5") and its text.
class DocumentPageTile : public QWidget
{
    Q_OBJECT

public:
    DocumentPageTile(int page, int pages, const QString &text, QWidget *parent = nullptr);

    int page() const { return m_page; }
    // The picture shown, null when there is none (not rendered yet, or let go).
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    // The picture's width in pixels, 0 without one.
    int imageWidth() const { return m_image.isNull() ? 0 : m_image.width(); }

Q_SIGNALS:
    void focused(DocumentPageTile *tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int m_page;
    QImage m_image;
};

} // namespace vantora
