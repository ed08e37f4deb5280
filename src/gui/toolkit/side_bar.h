#pragma once

#include "toolkit/side_bar_item.h"
#include "toolkit/side_bar_theme.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVariantAnimation;

namespace vantora {

class SideBarCell;
class SideBarController;
class SideBarToggle;

// The column of main sections at the left of the window. Its width moves between the
// two themes' widths when the controller extends or collapses it.
class SideBar : public QWidget
{
    Q_OBJECT

public:
    SideBar(const SideBarTheme &theme, const SideBarTheme &extendedTheme,
            const QList<SideBarItem> &items, SideBarController *controller,
            QWidget *parent = nullptr);

    SideBarController *controller() const;
    QList<SideBarCell *> cells() const;
    SideBarToggle *toggleButton() const;
    QScrollArea *scrollArea() const;
    bool isAnimating() const;
    QVariantAnimation *widthAnimation() const;
    // 0 collapsed, 1 extended.
    qreal extension() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildCells(const QList<SideBarItem> &items);
    void onToggleClicked();
    void onExtendedChanged(bool extended);
    void applyWidth(int width);
    void showSelection(int index);

    SideBarTheme m_theme;
    SideBarTheme m_extendedTheme;
    QPointer<SideBarController> m_controller;
    QScrollArea *m_scrollArea;
    SideBarToggle *m_toggle;
    QVariantAnimation *m_animation;
    QList<SideBarCell *> m_cells;
    qreal m_extension = 0.0;
};

} // namespace vantora
