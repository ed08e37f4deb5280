#pragma once

#include <QStringList>
#include <QWidget>

namespace vantora {

class CustomManageStudentContainer;

// The four sub-levels of one level; the route argument is a list holding the level name.
class SublevelsView : public QWidget
{
    Q_OBJECT

public:
    explicit SublevelsView(const QVariant &argument, QWidget *parent = nullptr);

    QString levelName() const { return m_level; }
    // Opens the groups of sub-level `number` (1 to 4) of this level.
    void _changeRoute(int number);

private:
    void applySizes();

    QString m_level;
    QWidget *m_tileBox = nullptr;
};

} // namespace vantora
