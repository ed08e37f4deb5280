#pragma once

#include "core/model/payment_model.h"
#include "core/model/student_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

namespace vantora {

// Every payment, in identifier order (the order read), with its student's first name once that is known.
// Payments arrive a page at a time; names are asked for by the view for the rows it
// shows and kept for as long as the model lives. A payment whose student does not
// exist takes no row.
class ManagePaymentModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { StudentNameRole = Qt::UserRole + 1, DateRole, AmountRole, StudentStateRole, FailureRole };
    // What is known of a row's student.
    enum class StudentState { Unread, Reading, Found, Failed };
    Q_ENUM(StudentState)

    using QAbstractListModel::QAbstractListModel;

    // Adds the payments after the rows already there, leaving out those that name no
    // student or one already known not to exist.
    void appendPayments(const QList<PaymentModel> &payments);
    // The payments `asked` as now stored (`found`, the others are gone): each one's row is
    // updated, added in identifier order or removed, so that the rest keep their place.
    void applyPayments(const QStringList &asked, const QList<PaymentModel> &found);
    // All the payments anew, read again after a change a page at a time: kept aside
    // (addPending) until the whole list is in, then shown at once; the names known stay.
    void addPending(const QList<PaymentModel> &payments);
    void showPending();
    void dropPending();
    // The names known are read again for the rows shown (a student may have been renamed
    // or added); they stay shown meanwhile.
    void markNamesStale();

    // The students of rows first..last whose names are not known (or stale) nor being
    // read, each once, at most `limit`.
    QStringList studentsToRead(int first, int last, int limit) const;
    void markReading(const QStringList &ids);
    // The answer to a read of `asked`: the names of those found; the rows of the others
    // go away.
    void studentsRead(const QStringList &asked, const QList<StudentModel> &found);
    // The read of `asked` failed: their rows say why.
    void studentsFailed(const QStringList &asked, const QString &message);

    StudentState studentState(int row) const;
    // True once the row shows its card or its failure.
    bool isResolved(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString id;
        QString student;
        QString date;
        QString amount;
    };
    struct Student
    {
        StudentState state = StudentState::Unread;
        QString text; // the first name, or the failure
        bool stale = false;
    };

    // Equal texts share one copy: a payment list repeats the same students, dates and
    // amounts many times over.
    QString shared(const QString &text);
    QList<Row> rowsOf(const QList<PaymentModel> &payments);
    std::optional<Row> rowOf(const PaymentModel &payment);
    // The first row whose payment does not come before `id` in identifier order.
    int lowerBound(const QString &id) const;
    void removeRowsOf(const QSet<QString> &students);
    void studentsChanged(const QSet<QString> &students);

    QList<Row> m_rows;
    QList<Row> m_pending;
    QHash<QString, Student> m_students;
    QSet<QString> m_missing;
    QSet<QString> m_texts;
};

} // namespace vantora
