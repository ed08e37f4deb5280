#pragma once

#include "toolkit/painted_button.h"

namespace vantora {

// A dark-blue rounded tile with a centred white title; the whole tile is the button.
class DashboardTile : public PaintedButton
{
    Q_OBJECT

public:
    explicit DashboardTile(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vantora
