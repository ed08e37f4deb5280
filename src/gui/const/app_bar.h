#pragma once

#include <QWidget>

class QHBoxLayout;

namespace vantora {

class CustomText;
class IconButton;

// The medium-blue bar at the top of a page: a back arrow, a title and room at the right.
class AppBar : public QWidget
{
    Q_OBJECT

public:
    explicit AppBar(const QString &title, bool withBackButton = true, QWidget *parent = nullptr);

    CustomText *titleText() const { return m_title; }
    IconButton *backButton() const { return m_back; }
    QHBoxLayout *trailing() const { return m_trailing; }

Q_SIGNALS:
    // The default is to close the page holding the bar.
    void backPressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CustomText *m_title = nullptr;
    IconButton *m_back = nullptr;
    QHBoxLayout *m_trailing = nullptr;
};

} // namespace vantora
