#pragma once

#include "toolkit/painted_button.h"

#include <QColor>
#include <QFont>

class QPainter;

namespace vantora {

// A rounded button with a centred label. Clicks, Space and Enter activate it; the
// label is elided when the button is too narrow for it. Screens make their buttons
// with the factories below, name them with setObjectName() and, where the size is not
// given, size them with setFixedSize().
class CustomButton : public PaintedButton
{
    Q_OBJECT

public:
    // How a button of this kind looks; painted lists draw their buttons with it too.
    struct Look
    {
        QColor fill;
        QColor text;
        QColor border;
        qreal radius = 10;
        qreal borderWidth = 1;
        QFont font;
        // A Material icon's ligature name drawn at the right end; empty for none.
        QString trailingIcon;
    };

    explicit CustomButton(const QString &text = {}, QWidget *parent = nullptr);
    // The flat, transparent button with a 1-pixel outline of radius 10 in `color` that
    // forms use for their actions; its caption, in `color`, is 18 logical pixels so that
    // it fits the fixed size. An invalid size leaves the sizing to the screen.
    static CustomButton *outlined(const QString &text, const QColor &color, const QSize &size = {},
                                  int fontWeight = QFont::Normal, QWidget *parent = nullptr);
    // The same shape filled with `color`, with a white caption.
    static CustomButton *filled(const QString &text, const QColor &color, const QSize &size = {},
                                int fontWeight = QFont::Normal, QWidget *parent = nullptr);

    // The looks the factories below give.
    static Look outlinedLook(const QColor &color, int fontWeight = QFont::Normal);
    static Look filledLook(const QColor &color, int fontWeight = QFont::Normal);
    // The fill while hovered or held down.
    static QColor shadedFill(const QColor &fill, bool down, bool hovered);
    // Draws a button with `look` and the caption `text` in `area`; `focusRing` marks
    // it as reached from the keyboard.
    static void paintFace(QPainter &painter, const QRect &area, const Look &look, const QString &text, bool focusRing);

    void setFontSize(qreal pointSize);
    qreal fontSize() const { return m_fontSize; }

    void setFontWeight(int weight);
    int fontWeight() const { return m_fontWeight; }

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }

    void setRadius(qreal radius);
    qreal radius() const { return m_radius; }

    void setBorderColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }

    void setBorderWidth(qreal width);
    qreal borderWidth() const { return m_borderWidth; }

    // A Material icon drawn at the right end in the label's colour ("arrow_forward"
    // for a form's action); an empty name removes it.
    void setTrailingIcon(const QString &ligatureName);
    QString trailingIcon() const { return m_trailingIcon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyFont();
    void applyLook(const Look &look);
    static void paintFocusRing(QPainter &painter, const QRectF &body, const Look &look);

    qreal m_fontSize = 18;
    int m_fontWeight = QFont::Normal;
    QColor m_backgroundColor;
    QColor m_textColor;
    qreal m_radius = 10;
    QColor m_borderColor;
    qreal m_borderWidth = 1;
    QString m_trailingIcon;
    bool m_hovered = false;
    bool m_focusRingVisible = false;
};

} // namespace vantora
