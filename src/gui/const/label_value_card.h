#pragma once

#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QString>

class QPainter;

namespace vantora {

// One line of a record card: a bold label and its value.
struct CardLine
{
    enum class State {
        Text,    // the value as given
        Loading, // a progress arc in place of the value
        Error,   // the value in red
        Problem  // the value in red, wrapped over the rest of the card
    };
    QString label;
    QString value;
    State state = State::Text;
};

// Paints the cards of long lists that show a record as labels beside their values
// ("Student:" Sami): a white card with a thin dark-blue rounded outline, the labels in
// bold in the first column, the values in the second, the lines spread evenly over the
// card's height. Delegates paint it; nothing here is a widget.
class LabelValueCard
{
public:
    static constexpr qreal Radius = 15;
    static constexpr qreal FontSize = 13;
    // The model role whose value is the card's QList<CardLine>.
    static constexpr int LinesRole = Qt::UserRole + 64;

    // `content` is the part of `card` that holds the lines (the rest is the caller's).
    static void paint(QPainter &painter, const QRectF &card, const QRectF &content, const QList<CardLine> &lines,
                      bool focused);
    // "Student: Sami, Parent: Lina" for assistive technology.
    static QString spoken(const QList<CardLine> &lines);
};

} // namespace vantora

Q_DECLARE_METATYPE(vantora::CardLine)
