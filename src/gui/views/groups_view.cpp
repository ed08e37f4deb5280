#include "views/groups_view.h"

#include "components/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_manage_student_container.h"
#include "const/custom_text.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/circular_progress_indicator.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "window_metrics.h"

#include <QApplication>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kTileSpacing = 20;
} // namespace

// Qt 6.4 asserts when a continuation's context is deleted before its future ends, and
// when a continuation follows one that never ran. So each future gets one continuation,
// in the application's context, which first checks that the view is still open and
// then takes the result or the failure from the finished future.

GroupsView::GroupsView(const QVariant &argument, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("groupsView"));
    const QStringList texts = textListArgument(argument);
    m_level = texts.value(0);
    m_sublevel = texts.value(1);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(new AppBar(QStringLiteral("Groups"), true, this));
    showLoading();
    readGroups();
}

void GroupsView::routeBecameTop()
{
    readGroups();
}

void GroupsView::readGroups()
{
    const quint64 number = ++m_readNumber;
    const QPointer<GroupsView> self(this);
    FirebaseConnect().getGroups(m_level, m_sublevel)
        .then(qApp, [self, number](const QFuture<QList<GroupModel>> &read) {
            if (self && number == self->m_readNumber)
                self->groupsRead(read);
        });
}

void GroupsView::groupsRead(const QFuture<QList<GroupModel>> &read)
{
    QList<GroupModel> groups;
    try {
        groups = read.result();
    } catch (const std::exception &) {
        showMessage(QStringLiteral("Nothing to show"), false);
        return;
    }
    showGroups(groups);
}

void GroupsView::showLoading()
{
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    auto *indicator = new CircularProgressIndicator(body);
    indicator->setObjectName(QStringLiteral("progressIndicator"));
    indicator->setColor(palette::darkBlue());
    layout->addWidget(indicator, 0, Qt::AlignCenter);
    setBody(body);
}

void GroupsView::showMessage(const QString &text, bool withButton)
{
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 30);
    auto *message = new CustomText(text, body);
    message->setObjectName(QStringLiteral("groupsMessage"));
    message->setFontSize(20);
    message->setColor(palette::darkBlue());
    message->setTextAlign(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(message);
    layout->addStretch(1);
    if (withButton)
        layout->addWidget(makeAddButton(body), 0, Qt::AlignHCenter);
    setBody(body);
}

void GroupsView::showGroups(const QList<GroupModel> &groups)
{
    m_groups = groups;
    if (m_groups.isEmpty()) {
        showMessage(QStringLiteral("No Groups"), true);
        return;
    }
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->addStretch(1);
    layout->addWidget(makeGroupGrid(body), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(makeAddButton(body), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    setBody(body);
    applySizes();
}

QWidget *GroupsView::makeGroupGrid(QWidget *parent)
{
    // Two rows of tiles show at once; more groups scroll.
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("groupGrid"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *tiles = new QWidget(scroll);
    auto *grid = new QGridLayout(tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kTileSpacing);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_groupTiles.clear();
    for (int i = 0; i < m_groups.size(); ++i) {
        const QString name = m_groups[i].name.value_or(QString());
        auto *tile = new CustomManageStudentContainer(name, tiles);
        tile->setObjectName(name);
        tile->setAccessibleName(name);
        grid->addWidget(tile, i / 2, i % 2);
        const QString id = m_groups[i].id.value_or(QString());
        connect(tile, &QAbstractButton::clicked, this, [this, id] { changeRoute({id}); });
        m_groupTiles.append(tile);
    }
    scroll->setWidget(tiles);
    m_gridBox = scroll;
    return scroll;
}

CustomButton *GroupsView::makeAddButton(QWidget *parent)
{
    auto *button = CustomButton::outlined(QStringLiteral("Add a New Group"), palette::darkBlue(), QSize(220, 60),
                                          QFont::DemiBold, parent);
    button->setObjectName(QStringLiteral("addGroupButton"));
    connect(button, &QAbstractButton::clicked, this, &GroupsView::addNewGroup);
    return button;
}

void GroupsView::setBody(QWidget *body)
{
    // A re-read replaces the body; keep the keyboard where it was.
    const QWidget *focused = QApplication::focusWidget();
    const QString focusedName = m_body && m_body->isAncestorOf(focused) ? focused->objectName() : QString();
    if (m_body) {
        m_groupTiles.removeIf([this](const QWidget *tile) { return m_body->isAncestorOf(tile); });
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = body;
    m_column->addWidget(body, 1);
    if (focusedName.isEmpty())
        return;
    if (auto *again = body->findChild<QWidget *>(focusedName))
        again->setFocus(Qt::OtherFocusReason);
}

void GroupsView::changeRoute(const QVariantList &groupArgument)
{
    const QString groupId = groupArgument.value(0).toString();
    const QPointer<GroupsView> self(this);
    FirebaseConnect().getCurrentSession().then(qApp, [self, groupId](const QFuture<QString> &read) {
        if (self)
            self->openRoster(groupId, read);
    });
}

void GroupsView::openRoster(const QString &groupId, const QFuture<QString> &currentSession)
{
    try {
        m_currentSessionId = currentSession.result();
    } catch (const std::exception &error) {
        reportFailure(QString::fromUtf8(error.what()));
        return;
    }
    if (Navigator *navigator = Navigator::of(this))
        navigator->pushNamed(routes::studentLists(), QVariantList{groupId, m_currentSessionId});
}

void GroupsView::addNewGroup()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    navigator->pushProgressDialog();
    m_progressDialog = navigator->top()->widget;
    const QPointer<GroupsView> self(this);
    FirebaseConnect().getCurrentSession().then(qApp, [self](const QFuture<QString> &read) {
        if (self)
            self->storeGroup(read);
    });
}

void GroupsView::storeGroup(const QFuture<QString> &currentSession)
{
    QString sessionId;
    try {
        sessionId = currentSession.result();
    } catch (const std::exception &error) {
        failAddingGroup(QString::fromUtf8(error.what()));
        return;
    }
    const QString id = FirebaseConnect::newDocumentId();
    // Numbered after the groups shown at this moment.
    const QString name = QStringLiteral("Group ") + QString::number(m_groups.size() + 1);
    const DocumentData group{{QStringLiteral("id"), id},
                             {QStringLiteral("name"), name},
                             {QStringLiteral("sessionId"), sessionId},
                             {QStringLiteral("level"), m_level},
                             {QStringLiteral("sublevel"), m_sublevel},
                             {QStringLiteral("teacher"), QString()}};
    const QPointer<GroupsView> self(this);
    FirebaseConnect().addGroup(id, group).then(qApp, [self](const QFuture<void> &write) {
        if (self)
            self->finishAddingGroup(write);
    });
}

void GroupsView::finishAddingGroup(QFuture<void> write)
{
    try {
        write.waitForFinished();
    } catch (const std::exception &error) {
        failAddingGroup(QString::fromUtf8(error.what()));
        return;
    }
    const quint64 before = m_readNumber;
    closeProgressDialog();
    // Closing the dialog usually makes this view top again, which reads anew.
    if (m_readNumber == before)
        readGroups();
}

void GroupsView::failAddingGroup(const QString &message)
{
    closeProgressDialog();
    reportFailure(message);
}

void GroupsView::closeProgressDialog()
{
    if (Navigator *navigator = Navigator::of(this); navigator && m_progressDialog)
        navigator->removeRoute(m_progressDialog);
    m_progressDialog = nullptr;
}

void GroupsView::reportFailure(const QString &message)
{
    if (Navigator *navigator = Navigator::of(this))
        AlertDialog::show(*navigator, QStringLiteral("Error"), message, {AlertButton{QStringLiteral("Ok")}});
}

void GroupsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void GroupsView::applySizes()
{
    if (!m_gridBox)
        return;
    const QSize box(windowWidthFraction(this, 0.5), windowHeightFraction(this, 0.6));
    m_gridBox->setFixedSize(box);
    const QSize tile((box.width() - kTileSpacing) / 2, (box.height() - kTileSpacing) / 2);
    for (CustomManageStudentContainer *groupTile : std::as_const(m_groupTiles))
        groupTile->setFixedSize(tile);
}

} // namespace vantora
