#include "components/all_students.h"

#include "components/all_students_delegate.h"
#include "components/all_students_model.h"
#include "const/custom_text.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "window_metrics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
enum Page { Loading, Failed, Students };
constexpr int kMargin = 20;
} // namespace

AllStudents::AllStudents(const QVariant &rosterArgument, QObject *failureContext, FailureReport reportWriteFailure,
                         QWidget *parent)
    : QWidget(parent)
    , m_groupId(textListArgument(rosterArgument).value(0))
    , m_failureContext(failureContext)
    , m_reportWriteFailure(std::move(reportWriteFailure))
    , m_model(new AllStudentsModel(this))
{
    setObjectName(QStringLiteral("allStudents"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, kMargin, 0, kMargin);
    m_pages = new QStackedLayout;
    outer->addLayout(m_pages);

    auto *loading = new QWidget(this);
    auto *indicator = new CircularProgressIndicator(loading);
    indicator->setObjectName(QStringLiteral("progressIndicator"));
    indicator->setColor(palette::darkBlue());
    (new QVBoxLayout(loading))->addWidget(indicator, 0, Qt::AlignCenter);
    m_pages->insertWidget(Loading, loading);

    m_error = new CustomText(QString(), this);
    m_error->setObjectName(QStringLiteral("allStudentsError"));
    m_error->setColor(palette::darkBlue());
    m_error->setFontSize(18);
    m_error->setTextAlign(Qt::AlignCenter);
    m_pages->insertWidget(Failed, m_error);

    auto *page = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_listBox = new QWidget(page);
    auto *boxLayout = new QVBoxLayout(m_listBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListView(m_listBox);
    m_list->setObjectName(QStringLiteral("allStudentsList"));
    m_list->setAccessibleName(tr("All students"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new AllStudentsDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { pickRow(index.row()); });
    boxLayout->addWidget(m_list);
    pageLayout->addWidget(m_listBox, 0, Qt::AlignCenter);
    m_pages->insertWidget(Students, page);
    m_pages->setCurrentIndex(Loading);

    m_stream = FirebaseConnect().getStudentsStream(this);
    connect(m_stream, &LiveStream::updated, this, &AllStudents::showStudents);
    connect(m_stream, &LiveStream::failed, this, &AllStudents::showFailure);
}

void AllStudents::showStudents()
{
    const bool first = m_pages->currentIndex() != Students;
    m_model->setStudents(m_stream->latest());
    m_pages->setCurrentIndex(Students);
    if (first && m_model->rowCount() > 0) {
        m_list->setCurrentIndex(m_model->index(0));
        m_list->setFocus(Qt::OtherFocusReason);
    }
}

void AllStudents::showFailure(const QString &message)
{
    m_error->setText(QStringLiteral("Error: ") + message);
    m_pages->setCurrentIndex(Failed);
}

void AllStudents::pickRow(int row)
{
    if (m_picking || row < 0 || row >= m_model->rowCount())
        return;
    m_picking = true;
    const QString studentId = m_model->studentAt(row).id.value_or(QString());
    // The record as stored now, not as listed: its history may have grown since. Qt 6.4
    // asserts when a continuation's context dies first, so the application is the context
    // of the one continuation, which checks that the sheet is still open.
    const QPointer<AllStudents> self(this);
    FirebaseConnect().getStudent(studentId).then(qApp, [self, studentId](const QFuture<StudentModel> &read) {
        if (self)
            self->moveStudent(studentId, read);
    });
}

void AllStudents::moveStudent(const QString &studentId, const QFuture<StudentModel> &read)
{
    StudentModel stored;
    try {
        stored = read.result();
    } catch (const std::exception &) {
        // Unread, nothing is written and the sheet stays for another choice.
        m_picking = false;
        return;
    }
    TextList history = stored.oldGroups.value_or(TextList());
    // Kept as it is: empty, null, or even the target group itself.
    history.append(stored.group);
    const DocumentData change{{QStringLiteral("oldGroups"), textListValue(history)},
                              {QStringLiteral("group"), m_groupId}};
    QFuture<void> write = FirebaseConnect().updateStudent(studentId, change);
    // Reported through the roster, which outlives the sheet, and only while it exists.
    if (m_failureContext && m_reportWriteFailure) {
        write.then(qApp, [context = m_failureContext, report = m_reportWriteFailure](QFuture<void> written) {
            try {
                written.waitForFinished();
            } catch (const std::exception &error) {
                if (context)
                    report(QString::fromUtf8(error.what()));
            }
        });
    }
    closeSheet();
}

void AllStudents::closeSheet()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->removeRoute(this))
        m_picking = false;
}

bool AllStudents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            pickRow(m_list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AllStudents::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void AllStudents::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applySizes();
}

void AllStudents::applySizes()
{
    const int boxHeight = windowHeightFraction(this, 0.5);
    m_listBox->setFixedSize(windowWidthFraction(this, 0.8), boxHeight);
    // The sheet is as high as the box and its margins.
    setMaximumHeight(boxHeight + 2 * kMargin);
}

} // namespace vantora
