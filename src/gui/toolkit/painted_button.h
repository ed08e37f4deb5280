#pragma once

#include <QAbstractButton>

namespace vantora {

// The base of every button that paints itself: tiles, cards, side-bar cells, icon and
// dialog buttons. It takes the keyboard focus, Space and Enter press it, the mouse
// pointer shows a hand and hovering repaints it; assistive technology sees a button
// (or a check box or radio button when checkable) whose name is its text. A subclass
// only paints:
//   class GroupTile : public PaintedButton {
//   public:
//       explicit GroupTile(const QString &name, QWidget *parent = nullptr) : PaintedButton(name, parent) {}
//   protected:
//       void paintEvent(QPaintEvent *) override { ... text(), isDown(), hasFocus(), underMouse() ... }
//   };
class PaintedButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PaintedButton(QWidget *parent = nullptr);
    explicit PaintedButton(const QString &text, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vantora
