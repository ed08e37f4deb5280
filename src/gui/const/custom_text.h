#pragma once

#include <QColor>
#include <QLabel>

namespace vantora {

// Plain text in Montserrat. Clip, Ellipsis and Fade keep the text on one line and
// differ in what they do when it is wider than the label; Visible wraps it so that
// all of it shows.
class CustomText : public QLabel
{
    Q_OBJECT

public:
    enum class Overflow { Clip, Ellipsis, Visible, Fade };
    Q_ENUM(Overflow)

    explicit CustomText(const QString &text = {}, QWidget *parent = nullptr);

    void setFontSize(qreal pointSize);
    qreal fontSize() const { return m_fontSize; }

    void setFontWeight(int weight);
    int fontWeight() const { return m_fontWeight; }

    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    void setTextAlign(Qt::Alignment alignment);
    Qt::Alignment textAlign() const { return alignment(); }

    void setOverflow(Overflow overflow);
    Overflow overflow() const { return m_overflow; }

    // The text as painted now, after eliding; equals text() when it fits.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyFont();
    void paintFaded(QPainter &painter, const QRect &area) const;

    qreal m_fontSize = 14;
    int m_fontWeight = QFont::Normal;
    QColor m_color;
    Overflow m_overflow = Overflow::Ellipsis;
};

} // namespace vantora
