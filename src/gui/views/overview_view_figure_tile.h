#pragma once

#include "toolkit/painted_button.h"

namespace vantora {

// One figure of the overview: a large number over what it counts. The button's text,
// which assistive technology reads, is both ("Pre-registrations waiting: 3").
class OverviewViewFigureTile : public PaintedButton
{
    Q_OBJECT

public:
    explicit OverviewViewFigureTile(const QString &label, QWidget *parent = nullptr);

    // "–" while the figure is not known.
    void setFigure(const QString &figure);
    const QString &figure() const { return m_figure; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_figure;
};

} // namespace vantora
