#include "screens/custom_screen1.h"

#include "components/side_bar_shell.h"
#include "components/side_navigation_bar_item.h"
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
#include "views/manage_payment_view.h"
#include "views/manage_student_view.h"
#include "views/managing_teachers.h"
#include "views/pre_registration_view.h"

#include <QHBoxLayout>

namespace vantora {

const QStringList &CustomScreen1::itemTitles()
{
    static const QStringList titles{QStringLiteral("Dashboard"), QStringLiteral("Manage Students"),
                                    QStringLiteral("Manage Teachers"), QStringLiteral("Events"),
                                    QStringLiteral("Payments"), QStringLiteral("Pre-Registration"),
                                    QStringLiteral("Archive")};
    return titles;
}

QWidget *CustomScreen1::makeView(int index)
{
    switch (index) {
    case 0: return new DashoboardView;
    case 1: return new ManageStudentView;
    case 2: return new ManagingTeachers;
    case 3: return new EventMessagesView;
    case 4: return new ManagePayment;
    case 5: return new PreRegistrationView;
    case 6: return new ArchiveView;
    default: return nullptr;
    }
}

CustomScreen1::CustomScreen1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customScreen1"));
    m_shell = new SideBarShell(buildTitleBar(), sideBarItems(), &CustomScreen1::makeView, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    connect(m_shell, &SideBarShell::viewChanged, this, [this](int index) {
        m_selectedIndex = index;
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
    row->addWidget(m_title, 1);
    m_logOut = CustomButton::outlined(QStringLiteral("Log Out"), Qt::white, {}, QFont::DemiBold, bar);
    m_logOut->setObjectName(QStringLiteral("logOutButton"));
    m_logOut->setFontSize(18);
    m_logOut->setRadius(8);
    m_logOut->setFixedSize(m_logOut->sizeHint().grownBy(QMargins(15, 0, 15, 0)).width(), 44);
    row->addWidget(m_logOut);
    connect(m_logOut, &QAbstractButton::clicked, this, &CustomScreen1::logOut);
    return bar;
}

void CustomScreen1::logOut()
{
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
