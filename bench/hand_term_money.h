#pragma once

#include "sql_database.h"
#include "sql_query.h"

#include "core/money.h"
#include "core/services/term_money.h"

namespace vantora::bench {

// The term's money written by hand in SQL for this one school (fees by level, a child's
// group its current one): the current and the previous term's payments decoded from
// their blobs and summed per week, the term's children from the index of their `group`
// field, and the level fees from the index. The figures of getTermMoney.
class HandTermMoney
{
public:
    HandTermMoney(const QString &path, Money money);

    TermMoney read(const QDate &today);

private:
    struct Payment
    {
        QString student;
        QDate day;
        qint64 amount = 0;
    };
    QList<Payment> paymentsOf(const QString &sessionId);

    Money m_money;
    SqlDatabase m_db;
    SqlQuery m_sessions;
    SqlQuery m_payments;
    SqlQuery m_students;
    SqlQuery m_groups;
    SqlQuery m_fees;
};

} // namespace vantora::bench
