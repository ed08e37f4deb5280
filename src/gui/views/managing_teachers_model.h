#pragma once

#include "core/model/teacher_model.h"

#include <QAbstractListModel>

namespace vantora {

// The teachers the list shows, in the order read. A row's display text is the first
// name; its accessible text the four lines of the card.
class ManagingTeachersModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { LinesRole = Qt::UserRole, ImageRole };

    using QAbstractListModel::QAbstractListModel;

    void setTeachers(const QList<TeacherModel> &teachers);
    const QList<TeacherModel> &teachers() const { return m_teachers; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The card's texts in the order shown: first name, address, e-mail address, phone.
    static QStringList lines(const TeacherModel &teacher);

private:
    QList<TeacherModel> m_teachers;
};

} // namespace vantora
