#pragma once

#include <QVariantList>
#include <QWidget>

class QGridLayout;

namespace vantora {

class CustomManageStudentContainer;
class CustomToggleButton;

// The first step towards a group: choose one of the school's eight levels, shown four
// at a time by family (young learners or over twelve).
class ManageStudentView : public QWidget
{
    Q_OBJECT

public:
    explicit ManageStudentView(QWidget *parent = nullptr);

    bool showsOverTwelve() const { return m_overTwelve; }
    // Switches to the other family, whichever half of the toggle was pressed.
    void toggle();
    // Opens the sub-levels of the level named first in `levelArgument`.
    void changeRoute(const QVariantList &levelArgument);

private:
    void showFamily();
    void applySizes();

    CustomToggleButton *m_toggle = nullptr;
    QWidget *m_tileBox = nullptr;
    QList<CustomManageStudentContainer *> m_tiles;
    QStringList m_levelNames;
    bool m_overTwelve = false;
};

} // namespace vantora
