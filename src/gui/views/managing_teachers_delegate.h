#pragma once

#include "toolkit/card_list_delegate.h"

namespace vantora {

class PictureCircles;

// One teacher of the teachers list as a card: the picture and, one under the other,
// the first name, address, e-mail address and phone number; on the right the pencil
// that opens the edit form and "Delete". Cards are centred, apart by a fixed gap.
class ManagingTeachersDelegate : public CardListDelegate
{
    Q_OBJECT

public:
    enum Action { Edit, Delete };
    static constexpr int CardHeight = 150;
    static constexpr int CardGap = 30;
    static constexpr QSize deleteSize{100, 40};

    ManagingTeachersDelegate(QWidget *surface, QObject *parent = nullptr);

    void setCardWidth(int width) { m_cardWidth = width; }
    int cardWidth() const { return m_cardWidth; }

    int actionCount() const override { return 2; }
    QRect actionRect(const QRect &card, int action) const override;
    QString actionName(const QModelIndex &index, int action) const override;
    QRect cardRect(const QRect &row, const QModelIndex &index) const override;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintLines(QPainter &painter, const QRect &card, const QStringList &lines) const;
    void paintActions(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                      const QRect &card) const;

    PictureCircles *m_pictures;
    int m_cardWidth = 0;
};

} // namespace vantora
