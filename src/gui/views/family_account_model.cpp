/*
 * Turns the children of one family account into a table whose cells are formatted at the moment a
 * view asks for them. setAccount() replaces the children and the currency together, and data()
 * reads both for its texts. The wording of a balance sits in balanceText(), which is static and so
 * needs no model.
 */
#include "views/family_account_model.h"

#include "toolkit/palette.h"

namespace vantora {

FamilyAccountModel::FamilyAccountModel(QObject *parent) : QAbstractTableModel(parent) {}

void FamilyAccountModel::setAccount(const FamilyAccount &account, const Money &money)
{
    // A full reset, because the number of children can differ between accounts; attached views
    // lose their selection and current cell with it.
    beginResetModel();
    m_children = account.children;
    m_money = money;
    endResetModel();
}

int FamilyAccountModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_children.size());
}

int FamilyAccountModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString FamilyAccountModel::balanceText(const ChildAccount &child, const Money &money)
{
    // A child without a fee for whom money was paid does not stop here but goes on to the balance.
    if (!child.fee && child.paid == 0)
        return QStringLiteral("-");
    const qint64 balance = child.balance();
    // The sign turns into a word: a balance of -500 is displayed as 500 followed by "credit".
    if (balance < 0)
        return money.display(-balance) + QStringLiteral(" credit");
    return money.display(balance);
}

QVariant FamilyAccountModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_children.size())
        return {};
    const ChildAccount &child = m_children.at(index.row());
    // Only a balance above zero is red; zero and a credit are both green.
    if (role == Qt::ForegroundRole && index.column() == Balance)
        return child.balance() > 0 ? palette::errorRed() : palette::successGreen();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case Child:
        return QStringList{child.student.name.value_or(QString()), child.student.familyName.value_or(QString())}
            .join(QLatin1Char(' '));
    case Group:
        return child.group ? QStringLiteral("%1 %2 – %3")
                                 .arg(child.group->level.value_or(QString()), child.group->sublevel.value_or(QString()),
                                      child.group->name.value_or(QString()))
                           : QStringLiteral("Not in a group this term");
    case Fee:
        return child.fee ? m_money.display(*child.fee) + (child.groupFee ? QStringLiteral(" (group)") : QString())
                         : QStringLiteral("No fee");
    case Paid: {
        QString paid = m_money.display(child.paid);
        // One such payment adds " + 1 unreadable amount" after the sum, two add " + 2 unreadable
        // amounts".
        if (!child.unreadable.isEmpty())
            paid += QStringLiteral(" + %1 unreadable amount%2").arg(child.unreadable.size()).arg(child.unreadable.size() > 1 ? QStringLiteral("s") : QString());
        return paid;
    }
    case Balance:
        return balanceText(child, m_money);
    default:
        return {};
    }
}

QVariant FamilyAccountModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The order must follow the Column enum, since the section number is the position in this
    // list.
    static const QStringList titles{QStringLiteral("Child"), QStringLiteral("Group"), QStringLiteral("Fee"),
                                    QStringLiteral("Paid"), QStringLiteral("Owed")};
    return titles.value(section);
}

} // namespace vantora
