#pragma once

#include "core/services/school_overview.h"

#include <QAbstractTableModel>

namespace vantora {

// The figures behind the overview's chart of students per level and sub-level, as a
// table: level, sub-level, groups, students. Each row is named for assistive
// technology with the whole figure ("KET 1: 2 groups, 5 students").
class OverviewViewLevelsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Level, Sublevel, Groups, Students, ColumnCount };

    explicit OverviewViewLevelsModel(QObject *parent = nullptr);

    void setFigures(const QList<LevelFigure> &figures);
    const QList<LevelFigure> &figures() const { return m_figures; }
    // The row of that level and sub-level, -1 when there is none.
    int rowOf(const QString &level, const QString &sublevel) const;
    static QString describe(const LevelFigure &figure);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<LevelFigure> m_figures;
};

} // namespace vantora
