#pragma once

#include "const/label_value_card.h"
#include "core/services/firebase_connect.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

namespace vantora {

// The pending pre-registrations as the page lists them, with the parents read for
// them. It follows each delivery of the live list row by row, so that the rows that
// stay keep their place, their focus and their buttons.
class PreRegistrationViewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        DocumentIdRole = Qt::UserRole + 1,
        CanAdmitRole, // "Add" can be offered: nothing known is wrong with it
        BusyRole,     // an "Add" or "Reject" of it is on its way
        StudentRole   // whom the card's buttons act on: the name shown, or which record cannot be read
    };

    using QAbstractListModel::QAbstractListModel;

    // Takes a delivery: drops the rows that are gone, inserts the new ones and updates
    // those that changed, in the order delivered.
    void setEntries(const QList<PendingPreRegistration> &entries);
    // The parents of the listed rows that nobody has asked for yet; from now on they
    // count as being read.
    QStringList takeParentsToRead();
    // The answer to a read of `asked`: those not in `found` are not stored.
    void setParents(const QStringList &asked, const QHash<QString, ParentModel> &found);
    void setParentsFailed(const QStringList &asked);
    void setBusy(const QString &documentId, bool busy);
    // Drops the row at once, before the live list confirms it.
    void remove(const QString &documentId);

    bool isBusy(const QString &documentId) const { return m_busy.contains(documentId); }
    int rowOf(const QString &documentId) const;
    const PendingPreRegistration &entryAt(int row) const { return m_entries.at(row); }
    // What the row's card shows, line by line.
    QList<CardLine> linesAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    bool parentMissing(const PendingPreRegistration &entry) const;
    CardLine parentLine(const PendingPreRegistration &entry) const;
    bool followInPlace(const QList<PendingPreRegistration> &entries);
    void emitChangedFor(const QSet<QString> &parentIds);

    QList<PendingPreRegistration> m_entries;
    QHash<QString, ParentModel> m_parents;
    QSet<QString> m_reading;
    QSet<QString> m_missing;
    QSet<QString> m_failed;
    QSet<QString> m_busy;
};

} // namespace vantora
