#pragma once

#include "core/model/teacher_model.h"

#include <QWidget>

class QListWidget;

namespace vantora {

class LoadStateView;

// The list of teachers from which a group's responsible teacher is chosen. The row
// `highlightedRow` is drawn highlighted; a click, Enter or Space on a row reports it.
class StudentsListTeacherDialog : public QWidget
{
    Q_OBJECT

public:
    explicit StudentsListTeacherDialog(int highlightedRow, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    int highlightedRow() const { return m_highlightedRow; }
    void setHighlightedRow(int row);

Q_SIGNALS:
    void teacherChosen(int row, const vantora::TeacherModel &teacher);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showTeachers(const QList<TeacherModel> &teachers);
    void choose(int row);

    LoadStateView *m_state = nullptr;
    QListWidget *m_list = nullptr;
    QList<TeacherModel> m_teachers;
    int m_highlightedRow;
};

} // namespace vantora
