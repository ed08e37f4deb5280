#pragma once

#include "core/model/teacher_model.h"

#include <QFuture>
#include <QWidget>

class QListWidget;
class QStackedLayout;

namespace vantora {

// The list of teachers from which a group's responsible teacher is chosen. The row
// `highlightedRow` is drawn highlighted; a click, Enter or Space on a row reports it.
class TeacherDialog : public QWidget
{
    Q_OBJECT

public:
    explicit TeacherDialog(int highlightedRow, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    int highlightedRow() const { return m_highlightedRow; }
    void setHighlightedRow(int row);

Q_SIGNALS:
    void teacherChosen(int row, const vantora::TeacherModel &teacher);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void teachersRead(const QFuture<QList<TeacherModel>> &read);
    void showTeachers(const QList<TeacherModel> &teachers);
    void showError();
    void choose(int row);

    QStackedLayout *m_pages = nullptr;
    QListWidget *m_list = nullptr;
    QList<TeacherModel> m_teachers;
    int m_highlightedRow;
};

} // namespace vantora
