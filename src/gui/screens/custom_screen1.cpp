/*
 * Builds the signed-in shell from one static table whose rows pair a side-bar entry with a title
 * and a function that makes the view. A row's index ties the parts together: SideBarShell gets
 * makeView() to build the view for an index and reports a change through viewChanged, which
 * updates the stored index and the title. Logging out runs asynchronously and either replaces the
 * route stack with the login screen or shows the failure and leaves the shell in place.
 */
#include "screens/custom_screen1.h"

#include "components/shell_search.h"
#include "components/side_bar_shell.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/title_bar.h"
#include "core/services/firebase_connect.h"
#include "route_names.h"
#include "toolkit/navigator.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"
#include "views/archive_view.h"
#include "views/dashboard_view.h"
#include "views/event_messages_view.h"
#include "views/fees_view.h"
#include "views/outstanding_view.h"
#include "views/manage_payment_view.h"
#include "views/manage_student_view.h"
#include "views/overview_view.h"
#include "views/managing_teachers.h"
#include "views/pre_registration_view.h"
#include "views/recent_payments_view.h"

#include <QHBoxLayout>

namespace vantora {

const QList<ShellSection<>> &CustomScreen1::sections()
{
    // Built at the first call and kept from then on. Order matters: a row inserted in the middle
    // shifts the index of the rows after it, in the side bar, the titles and makeView() alike.
    static const QList<ShellSection<>> table{
        {{QStringLiteral("home"), QStringLiteral("Dashboard")}, QStringLiteral("Dashboard"),
         [] { return new DashoboardView; }},
        {{QStringLiteral("groups"), QStringLiteral("Manage Students")}, QStringLiteral("Manage Students"),
         [] { return new ManageStudentView; }},
        {{QStringLiteral("group_outlined"), QStringLiteral("Manage teachers")}, QStringLiteral("Manage Teachers"),
         [] { return new ManagingTeachers; }},
        {{QStringLiteral("event_note"), QStringLiteral("Events & Messages")}, QStringLiteral("Events"),
         [] { return new EventMessagesView; }},
        {{QStringLiteral("payments_outlined"), QStringLiteral("Manage Payments")}, QStringLiteral("Payments"),
         [] { return new ManagePayment; }},
        {{QStringLiteral("app_registration_outlined"), QStringLiteral("Pre-Registration")},
         QStringLiteral("Pre-Registration"), [] { return new PreRegistrationView; }},
        {{QStringLiteral("history_outlined"), QStringLiteral("Archive")}, QStringLiteral("Archive"),
         [] { return new ArchiveView; }},
        {{QStringLiteral("request_quote_outlined"), QStringLiteral("Fees")}, QStringLiteral("Fees"),
         [] { return new FeesView; }},
        {{QStringLiteral("pending_actions_outlined"), QStringLiteral("Outstanding")}, QStringLiteral("Outstanding"),
         [] { return new OutstandingView; }},
        {{QStringLiteral("receipt_long_outlined"), QStringLiteral("Recent payments")}, QStringLiteral("Recent Payments"),
         [] { return new RecentPaymentsView; }},
        {{QStringLiteral("insights"), QStringLiteral("Overview")}, QStringLiteral("The School at a Glance"),
         [] { return new OverviewView; }},
    };
    return table;
}

const QStringList &CustomScreen1::itemTitles()
{
    // Derived from the table in the same order, so the two lists cannot drift apart. The lambda
    // runs once, at the first call.
    static const QStringList titles = [] {
        QStringList all;
        for (const ShellSection<> &section : sections())
            all.append(section.title);
        return all;
    }();
    return titles;
}

QWidget *CustomScreen1::makeView(int index)
{
    // With the eleven rows above, 0 to 10 are valid; -1 or 11 gives nullptr instead of reaching
    // at(), which requires an index in range.
    if (index < 0 || index >= sections().size())
        return nullptr;
    return sections().at(index).makeView();
}

CustomScreen1::CustomScreen1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customScreen1"));
    // buildTitleBar() runs while the arguments are evaluated, so m_title exists before the handler
    // below can use it.
    m_shell = new SideBarShell(buildTitleBar(), sideBarItemsOf(sections()), &CustomScreen1::makeView, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    connect(m_shell, &SideBarShell::viewChanged, this, [this](int index) {
        m_selectedIndex = index;
        // value() yields an empty string for an index out of range, so the title goes blank where
        // at() would assert.
        m_title->setText(itemTitles().value(index));
    });
}

QWidget *CustomScreen1::buildTitleBar()
{
    auto *bar = new TitleBar(this);
    QHBoxLayout *row = bar->row();
    row->setContentsMargins(20, 8, 20, 8);
    m_title = new CustomText(itemTitles().first(), bar);
    m_title->setObjectName(QStringLiteral("shellTitle"));
    m_title->setFontSize(22);
    m_title->setColor(Qt::white);
    // The stretch gives the title the spare width, which keeps the search field and the button at
    // the right end.
    row->addWidget(m_title, 1);
    m_search = new ShellSearch(this, bar);
    row->addWidget(m_search);
    row->addSpacing(16);
    m_logOut = CustomButton::outlined(QStringLiteral("Log Out"), Qt::white, {}, QFont::DemiBold, bar);
    m_logOut->setObjectName(QStringLiteral("logOutButton"));
    m_logOut->setFontSize(18);
    m_logOut->setRadius(8);
    // Adds 15 pixels on each side of the hinted width, so a hint of 90 gives a button 120 wide;
    // the height is 44 whatever the hint says. The hint is read after the font size is set.
    m_logOut->setFixedSize(m_logOut->sizeHint().grownBy(QMargins(15, 0, 15, 0)).width(), 44);
    row->addWidget(m_logOut);
    connect(m_logOut, &QAbstractButton::clicked, this, &CustomScreen1::logOut);
    return bar;
}

void CustomScreen1::logOut()
{
    // Blocks a second click while the sign-out is pending. A failure enables the button again, so
    // that the user can retry.
    m_logOut->setEnabled(false);
    whenFinished(
        FirebaseConnect().signOut(), this,
        [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pushNamedAndRemoveAll(routes::loginScreen());
        },
        [this](const QString &message) {
            m_logOut->setEnabled(true);
            SnackBar::show(this, QStringLiteral("Error: ") + message, 4000);
        });
}

} // namespace vantora
