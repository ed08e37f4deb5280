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

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A tile without a target route (empty) stays disabled: its screen is not available.
    DashboardTile *addTile(const QString &text, const QString &objectName, int row, int column,
                           const QString &targetRoute);
    void applySizes();
    void enableTilesWithTargets();

    QGridLayout *m_grid = nullptr;
    QList<DashboardTile *> m_tiles;
    QStringList m_targets;
};

} // namespace vantora
