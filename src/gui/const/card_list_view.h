#pragma once

#include <QListView>

namespace vantora {

// A long list of painted cards that are read, not edited or selected: the model's rows,
// painted by `cards`, scrolled by the pixel. The current row is the one the keyboard
// is on.
class CardListView : public QListView
{
    Q_OBJECT

public:
    CardListView(QAbstractItemModel *model, QAbstractItemDelegate *cards, const QString &accessibleName,
                 QWidget *parent = nullptr);
};

} // namespace vantora
