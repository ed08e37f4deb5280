#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace vantora {

class Navigator;

// A dialog with a title, a text that scrolls when it does not fit the window, and the
// screen's own buttons in a row beneath it (the dialog takes them). The screen connects
// the buttons; removeRoute(dialog) closes it. With a `destructive` button it opens with
// the keyboard on the first other one.
//   auto *yes = CustomButton::outlined(QStringLiteral("Yes"), Qt::black, QSize(100, 50));
//   auto *dialog = ConfirmationDialog::show(*navigator, QStringLiteral("Delete teacher"), text, {yes, no}, true, yes);
//   connect(yes, &QAbstractButton::clicked, this, [this, dialog] { ... });
class ConfirmationDialog : public QWidget
{
    Q_OBJECT

public:
    ConfirmationDialog(const QString &title, const QString &text, const QList<QAbstractButton *> &buttons,
                       QWidget *parent = nullptr, QAbstractButton *destructive = nullptr);
    static ConfirmationDialog *show(Navigator &navigator, const QString &title, const QString &text,
                                    const QList<QAbstractButton *> &buttons, bool dismissOnScrimClick,
                                    QAbstractButton *destructive = nullptr);

    // The text scrolls beyond this height; as high as it needs until set.
    void setTextRoom(int height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QScrollArea *m_scroll;
    QLabel *m_text;
};

} // namespace vantora
