#pragma once

#include "toolkit/side_bar_item.h"
#include "toolkit/side_bar_theme.h"

#include "toolkit/painted_button.h"

namespace vantora {

// One selectable side bar entry: its icon, and its label while the bar is extended.
// Cells of one bar are mutually exclusive: checking one, by a click, the keyboard or an
// accessibility action, unchecks the others.
class SideBarCell : public PaintedButton
{
    Q_OBJECT

public:
    SideBarCell(int index, const SideBarItem &item, QWidget *parent = nullptr);

    int index() const;
    const SideBarItem &item() const;
    // `iconLeft` keeps the icon still while the bar changes width; `labelOpacity`
    // fades the label in and out.
    void setAppearance(const SideBarTheme &theme, int iconLeft, qreal labelOpacity);
    qreal labelOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    SideBarItem m_item;
    SideBarTheme m_theme;
    int m_iconLeft = 0;
    qreal m_labelOpacity = 0.0;
};

} // namespace vantora
