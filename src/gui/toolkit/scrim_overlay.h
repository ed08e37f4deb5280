#pragma once

#include <QPointer>
#include <QWidget>

class QPainter;

namespace vantora {

// Darkens the whole host and shows one content widget above it. Clicks on the dark
// part and the Escape key are reported, Tab stays inside the overlay.
class ScrimOverlay : public QWidget
{
    Q_OBJECT

public:
    ScrimOverlay(QWidget *content, QWidget *host);

    QWidget *content() const;
    // Where the content sits, in this widget's coordinates.
    virtual QRect contentGeometry() const;
    void relayout();

    static QColor scrimColor();

Q_SIGNALS:
    void scrimClicked();
    void escapePressed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // Subclasses draw their own surface behind the content.
    virtual void paintSurface(QPainter &painter);

private:
    bool isOnScrim(const QPoint &pos) const;

    QPointer<QWidget> m_content;
    bool m_pressedOnScrim = false;
};

// The white rounded card that dialog contents draw behind themselves.
void paintDialogSurface(QPainter &painter, const QRectF &rect);

} // namespace vantora
