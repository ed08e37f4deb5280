#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace vantora {

class LoadStateView;
class StudentsListCard;

// The roster's cards, or a progress indicator while the payments are read, or "Error"
// when they could not be.
class StudentsListCards : public QWidget
{
    Q_OBJECT

public:
    explicit StudentsListCards(QWidget *parent = nullptr);

    void showLoading();
    void showError();
    // Takes the cards, in the order given, in place of the previous ones.
    void showCards(const QList<StudentsListCard *> &cards);
    QList<StudentsListCard *> cards() const;

private:
    void clearCards();

    LoadStateView *m_state = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
};

} // namespace vantora
