#pragma once

#include "toolkit/palette.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace vantora {

class Navigator;

// The progress dialog that Navigator::pushProgressDialog() opened, to close exactly
// that dialog later wherever it is in the stack, and to report a failed write:
//   m_progress = navigator->pushProgressDialog();
//   whenFinished(FirebaseConnect().addGroup(id, group.toJson()), this,
//                [this] { m_progress.close(); ... },
//                [this](const QString &message) { m_progress.closeWithError(message); });
// Every call does nothing once the dialog is gone; copies close the same dialog.
class ProgressHandle
{
public:
    ProgressHandle() = default;
    ProgressHandle(Navigator *navigator, QWidget *dialog);

    bool isOpen() const;
    // True while the dialog is the top route.
    bool isTop() const;
    QWidget *dialog() const { return m_dialog; }

    void close();
    // Closes the dialog, then shows the "Error" alert with `message`.
    void closeWithError(const QString &message, const QColor &okColor = palette::errorRed());
    // Shows the "Error" alert above the dialog; its "Ok" closes both.
    void showErrorAbove(const QString &message, const QColor &okColor = palette::errorRed());

private:
    QPointer<Navigator> m_navigator;
    QPointer<QWidget> m_dialog;
};

} // namespace vantora
