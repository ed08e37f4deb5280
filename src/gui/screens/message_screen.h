#pragma once

#include <QWidget>

namespace vantora {

class CircularProgressIndicator;
class CustomText;

// What the window shows while start-up reads, or when it cannot go on: a progress
// indicator, or a clear message instead of a blank window.
class MessageScreen : public QWidget
{
    Q_OBJECT

public:
    explicit MessageScreen(QWidget *parent = nullptr);

    void showProgress();
    void showMessage(const QString &title, const QString &text);
    // The progress indicator with a message: start-up goes on by itself.
    void showWaiting(const QString &title, const QString &text);
    QString messageText() const;

private:
    CircularProgressIndicator *m_progress = nullptr;
    CustomText *m_title = nullptr;
    CustomText *m_text = nullptr;
};

} // namespace vantora
