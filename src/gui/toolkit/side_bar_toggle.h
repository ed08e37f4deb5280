#pragma once

#include "toolkit/side_bar_theme.h"

#include "toolkit/painted_button.h"

namespace vantora {

// The arrow at the foot of the side bar that extends or collapses it.
class SideBarToggle : public PaintedButton
{
    Q_OBJECT

public:
    explicit SideBarToggle(QWidget *parent = nullptr);

    // `extended` picks the arrow and its place: back at the right end, forward centred.
    void setAppearance(const SideBarTheme &theme, bool extended);
    bool showsExtended() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SideBarTheme m_theme;
    bool m_extended = false;
};

} // namespace vantora
