/*
 * Lets the user pick a teacher from a list, with separate pages for loading and failure in a
 * stacked layout. The constructor builds the pages, starts the read and returns without waiting;
 * when the read ends, teachersRead unpacks the result and switches to the list or to the error
 * page. Mouse clicks and the confirming keys take different routes but meet in choose, which
 * checks the row and emits the signal. That relies on m_teachers and the list rows having the same
 * order.
 */
#include "views/teacher_dialog.h"

#include "const/custom_text.h"
#include "core/services/firebase_connect.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"
#include "toolkit/scrim_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
// The values are page indexes in m_pages. An insertion past the end is appended, so the
// constructor has to insert the pages in this order for the indexes to hold.
enum Page { Loading, Failed, Teachers };
constexpr int kRowHeight = 44;
constexpr int kMinimumHeight = 140;
constexpr int kMaximumHeight = 420;
} // namespace

TeacherDialog::TeacherDialog(int highlightedRow, QWidget *parent)
    : QWidget(parent), m_highlightedRow(highlightedRow)
{
    setObjectName(QStringLiteral("teacherDialog"));
    setAccessibleName(tr("Choose the responsible teacher"));
    setFixedSize(420, kMinimumHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    m_pages = new QStackedLayout;
    outer->addLayout(m_pages);

    auto *indicator = new CircularProgressIndicator(this);
    indicator->setObjectName(QStringLiteral("progressIndicator"));
    indicator->setColor(palette::darkBlue());
    auto *loading = new QWidget(this);
    (new QVBoxLayout(loading))->addWidget(indicator, 0, Qt::AlignCenter);
    m_pages->insertWidget(Loading, loading);

    auto *error = new CustomText(QStringLiteral("Error"), this);
    error->setObjectName(QStringLiteral("teachersError"));
    error->setColor(palette::darkBlue());
    error->setFontSize(18);
    error->setTextAlign(Qt::AlignCenter);
    m_pages->insertWidget(Failed, error);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("teacherList"));
    m_list->setAccessibleName(tr("Teachers"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(textFont(14));
    m_list->setSpacing(2);
    // The highlight is the chosen teacher, drawn by the item itself; the keyboard's row
    // shows as the focus frame.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // The filter sees key presses before the list does, which lets the dialog take over the
    // confirming keys and leave the arrow keys to the list.
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    m_pages->insertWidget(Teachers, m_list);
    m_pages->setCurrentIndex(Loading);

    // Qt 6.4 asserts when a continuation's context dies first, so the application is
    // the context and the one continuation checks that the dialog is still open.
    const QPointer<TeacherDialog> self(this);
    // The continuation takes the future instead of its value, so that it also runs after a failed
    // read and the failure can reach the error page.
    FirebaseConnect().getTeachers().then(qApp, [self](const QFuture<QList<TeacherModel>> &read) {
        if (self)
            self->teachersRead(read);
    });
}

void TeacherDialog::teachersRead(const QFuture<QList<TeacherModel>> &read)
{
    QList<TeacherModel> teachers;
    try {
        // result() rethrows an exception stored in the future, which is why it is called inside
        // the try block.
        teachers = read.result();
    } catch (const std::exception &) {
        showError();
        return;
    }
    showTeachers(teachers);
}

void TeacherDialog::showTeachers(const QList<TeacherModel> &teachers)
{
    // Rows are appended without clearing the list, so they match m_teachers only as long as this
    // runs once per dialog, as it does with the single read started by the constructor.
    m_teachers = teachers;
    for (const TeacherModel &teacher : teachers) {
        const QString text = teacher.familyName.value_or(QString()) + u' ' + teacher.name.value_or(QString());
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(Qt::AccessibleTextRole, text);
        // The fixed height must agree with the rowsHeight calculation below; the zero width is no
        // demand, as a vertical list lays its rows out over its own width.
        item->setSizeHint(QSize(0, kRowHeight));
    }
    setHighlightedRow(m_highlightedRow);
    // As high as the rows need, up to the height that scrolls.
    const int rowsHeight = m_list->count() * (kRowHeight + 2 * m_list->spacing());
    // One row needs 48 + 40 = 88 and gets the minimum of 140, six rows get 6 * 48 + 40 = 328, and
    // ten would need 520 but stop at 420.
    setFixedHeight(qBound(kMinimumHeight, rowsHeight + 40, kMaximumHeight));
    // With an empty list the upper bound would be -1, below the lower bound of 0, so the step is
    // skipped.
    if (m_list->count() > 0)
        m_list->setCurrentRow(qBound(0, m_highlightedRow, m_list->count() - 1));
    m_pages->setCurrentIndex(Teachers);
    // Focus goes to the list so that the arrow keys work without a click first.
    m_list->setFocus(Qt::OtherFocusReason);
}

void TeacherDialog::showError()
{
    m_pages->setCurrentIndex(Failed);
}

// May be called before the teachers have arrived: the row is then only stored, and showTeachers
// applies it later. Every item is recoloured, so the previous highlight goes away without being
// tracked.
void TeacherDialog::setHighlightedRow(int row)
{
    m_highlightedRow = row;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const bool highlighted = i == row;
        item->setBackground(highlighted ? palette::mediumBlue() : QColor(Qt::transparent));
        item->setForeground(highlighted ? QColor(Qt::white) : palette::darkBlue());
    }
}

void TeacherDialog::choose(int row)
{
    // The current row is -1 when the list has no current item, for instance when Enter is pressed
    // in an empty list.
    if (row < 0 || row >= m_teachers.size())
        return;
    Q_EMIT teacherChosen(row, m_teachers[row]);
}

bool TeacherDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad, so both have to be
        // tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            choose(m_list->currentRow());
            // Returning true ends the event here, so the list does not handle the same key a
            // second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TeacherDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDialogSurface(painter, QRectF(rect()));
}

} // namespace vantora
