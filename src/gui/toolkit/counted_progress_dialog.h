#pragma once

#include "toolkit/progress_handle.h"

#include <QWidget>

#include <utility>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantora {

class Navigator;

// A progress dialog that counts ("Report cards: 12 of 30") and can be cancelled, for
// long work done off the window's thread. Its ProgressHandle closes it as it closes
// the spinning one; "Cancel" (or Escape) only reports cancelPressed(): the work stops,
// then closes it.
//   auto [dialog, progress] = CountedProgressDialog::push(navigator, QStringLiteral("Report cards"));
//   connect(dialog, &CountedProgressDialog::cancelPressed, this, [this] { m_work.cancel(); });
//   dialog->setCount(done, total);
class CountedProgressDialog : public QWidget
{
    Q_OBJECT

public:
    explicit CountedProgressDialog(const QString &what, QWidget *parent = nullptr);

    // Pushed as a dialog a click outside does not close; nullptr without a navigator.
    static std::pair<CountedProgressDialog *, ProgressHandle> push(Navigator *navigator, const QString &what);

    // "What: done of total"; before the total is known, only "What…".
    void setCount(int done, int total);
    QString text() const;
    QPushButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void cancelPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_what;
    QLabel *m_label;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
};

} // namespace vantora
