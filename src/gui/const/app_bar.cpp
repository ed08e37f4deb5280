/*
 * Lays out a page's top bar as back arrow, title and trailing space, and decides at each click of
 * the arrow who handles going back.
 */
#include "const/app_bar.h"

#include "const/custom_text.h"
#include "const/icon_button.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"

#include <QHBoxLayout>
#include <QMetaMethod>
#include <QPainter>

namespace vantora {

AppBar::AppBar(const QString &title, bool withBackButton, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    // Without the arrow m_back stays null, so callers of backButton() must check it.
    if (withBackButton) {
        m_back = new IconButton(QStringLiteral("arrow_back"), tr("Back"), Qt::white, 24, this);
        m_back->setObjectName(QStringLiteral("backButton"));
        row->addWidget(m_back);
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            // A connected backPressed replaces the default entirely: the slot must close the page
            // itself. With no connection the enclosing navigator is asked to remove the route, and
            // without a navigator the click does nothing.
            if (isSignalConnected(QMetaMethod::fromSignal(&AppBar::backPressed))) {
                Q_EMIT backPressed();
                return;
            }
            if (Navigator *navigator = Navigator::of(this))
                navigator->removeRoute(this);
        });
    }
    m_title = new CustomText(title, this);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setFontSize(20);
    m_title->setColor(Qt::white);
    row->addWidget(m_title, 1);
    m_trailing = new QHBoxLayout;
    row->addLayout(m_trailing);
}

void AppBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), palette::mediumBlue());
}

} // namespace vantora
