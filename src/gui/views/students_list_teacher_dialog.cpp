/*
 * Reads the teachers once on construction and offers them in a list whose height follows the
 * number of rows. The read ends either in showTeachers or in the error state of the LoadStateView.
 * List rows and m_teachers have the same order, so a row number is enough to find the teacher to
 * report. Choosing a row only emits the signal; closing the dialog is left to the receiver.
 */
#include "views/students_list_teacher_dialog.h"

#include "const/load_state_view.h"
#include "core/services/firebase_connect.h"
#include "toolkit/fonts.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"
#include "toolkit/when_finished.h"

#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kRowHeight = 44;
constexpr int kMinimumHeight = 140;
constexpr int kMaximumHeight = 420;
} // namespace

StudentsListTeacherDialog::StudentsListTeacherDialog(int highlightedRow, QWidget *parent)
    : QWidget(parent), m_highlightedRow(highlightedRow)
{
    setObjectName(QStringLiteral("teacherDialog"));
    setAccessibleName(tr("Choose the responsible teacher"));
    setFixedSize(420, kMinimumHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    m_state = new LoadStateView(this);
    m_state->message()->setObjectName(QStringLiteral("teachersError"));
    outer->addWidget(m_state);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("teacherList"));
    m_list->setAccessibleName(tr("Teachers"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(textFont(14));
    m_list->setSpacing(2);
    // The highlight is the chosen teacher, drawn by the item itself; the keyboard's row
    // shows as the focus frame.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    connect(new ListRowPresser(m_list), &ListRowPresser::pressed, this,
            [this](const QModelIndex &index) { choose(index.row()); });
    m_state->setContent(m_list);

    // The error text passed to the second handler is ignored, as the dialog shows the same error
    // state for every failure.
    whenFinished(
        FirebaseConnect().getTeachers(), this, [this](const QList<TeacherModel> &teachers) { showTeachers(teachers); },
        [this](const QString &) { m_state->showError(); });
}

void StudentsListTeacherDialog::showTeachers(const QList<TeacherModel> &teachers)
{
    m_teachers = teachers;
    for (const TeacherModel &teacher : teachers) {
        // A missing part of the name counts as empty, so a teacher with only one of the two still
        // gets a row.
        const QString text = teacher.familyName.value_or(QString()) + u' ' + teacher.name.value_or(QString());
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(Qt::AccessibleTextRole, text);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    // The row given to the constructor can only be coloured now that the items exist.
    setHighlightedRow(m_highlightedRow);
    // As high as the rows need, up to the height that scrolls.
    const int rowsHeight = m_list->count() * (kRowHeight + 2 * m_list->spacing());
    // Five rows need 5 * (44 + 2 * 2) = 240, and 40 more make 280. Two rows give 136 and are
    // raised to 140; eight give 424 and are cut to 420, from where the list scrolls. The 40 covers
    // the outer margins of 32 with a little to spare.
    setFixedHeight(qBound(kMinimumHeight, rowsHeight + 40, kMaximumHeight));
    // A highlighted row outside the list, such as -1, still gives the keyboard a valid row to
    // start from.
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, m_highlightedRow, m_list->count() - 1));
    m_state->showContent();
    m_list->setFocus(Qt::OtherFocusReason);
}

void StudentsListTeacherDialog::setHighlightedRow(int row)
{
    // The row is remembered even while the list is empty, because showTeachers applies it again
    // after adding the items. A row that matches no item leaves the whole list without a
    // highlight.
    m_highlightedRow = row;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const bool highlighted = i == row;
        item->setBackground(highlighted ? palette::mediumBlue() : QColor(Qt::transparent));
        item->setForeground(highlighted ? QColor(Qt::white) : palette::darkBlue());
    }
}

void StudentsListTeacherDialog::choose(int row)
{
    if (row < 0 || row >= m_teachers.size())
        return;
    Q_EMIT teacherChosen(row, m_teachers[row]);
}

void StudentsListTeacherDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, QRectF(rect()));
}

} // namespace vantora
