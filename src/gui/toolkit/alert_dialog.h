#pragma once

#include "toolkit/painted_button.h"
#include "toolkit/palette.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace vantora {

class Navigator;

// A flat text button as used at the bottom of dialogs.
class DialogButton : public PaintedButton
{
    Q_OBJECT

public:
    DialogButton(const QString &text, const QColor &color, QWidget *parent = nullptr);

    QColor color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

struct AlertButton
{
    QString text;
    QColor color = palette::standardBlue();
    std::function<void()> onPressed = {};
    // The dialog closes itself before calling onPressed, so callbacks must not pop it.
    bool closesDialog = true;
    // A choice that cannot be taken back (delete, end): a dialog that offers one opens
    // with the keyboard on its first other choice, so that Enter changes nothing.
    bool destructive = false;
};

// Title, message and a row of buttons on a white card; shown with Navigator::pushDialog.
// It opens with the keyboard on its first button, or on its first safe one when a
// button is destructive.
class AlertDialog : public QWidget
{
    Q_OBJECT

public:
    AlertDialog(const QString &title, const QString &text, const QList<AlertButton> &buttons,
                QWidget *parent = nullptr);

    static AlertDialog *show(Navigator &navigator, const QString &title, const QString &text,
                             const QList<AlertButton> &buttons, bool dismissOnScrimClick = false);

    QList<DialogButton *> buttons() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addButton(const AlertButton &choice, QHBoxLayout *row);

    QList<DialogButton *> m_buttons;
};

} // namespace vantora
