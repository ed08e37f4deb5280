#pragma once

#include <QWidget>

class QGridLayout;

namespace vantora {

class DashboardTile;

// The four shortcuts of the home screen.
class DashoboardView : public QWidget
{
    Q_OBJECT

public:
    explicit DashoboardView(QWidget *parent = nullptr);

    void changeViewAddStudent();
    void changeViewEventInfo();
    void changeViewTeacher();
    // "Session": the new-session form in a panel rising from the bottom.
    void openSessionPanel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A tile whose route is not in the route table stays disabled; one without a route
    // (empty) opens its form in place.
    DashboardTile *addTile(const QString &text, const QString &objectName, int row, int column,
                           const QString &targetRoute);
    void applySizes();
    void enableTilesWithTargets();

    QGridLayout *m_grid = nullptr;
    QList<DashboardTile *> m_tiles;
    QStringList m_targets;
};

} // namespace vantora
