#pragma once

#include "toolkit/progress_handle.h"
#include "toolkit/route.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

#include <functional>
#include <vector>

class QStackedLayout;

namespace vantora {

class ScrimOverlay;

// A stack of routes shown in one host widget. Only the top page is visible; dialogs
// and bottom sheets are drawn over the page below them on a scrim.
class Navigator : public QObject
{
    Q_OBJECT

public:
    using RouteBuilder = std::function<QWidget *(const QVariant &argument)>;

    // The host must not have a layout of its own; the navigator installs one.
    explicit Navigator(QWidget *host);
    ~Navigator() override;

    QWidget *host() const;

    void setRouteTable(QList<QPair<QString, RouteBuilder>> table);

    // An unknown name shows a page saying so and returns false.
    bool pushNamed(const QString &name, const QVariant &argument = {});
    void push(QWidget *page, const QString &name = {}, const QVariant &argument = {});
    void pushNamedAndRemoveAll(const QString &name, const QVariant &argument = {});
    // The keyboard starts on the content's focus proxy when it has one, otherwise on its
    // first control.
    void pushDialog(QWidget *content, bool dismissOnScrimClick);
    void pushBottomSheet(QWidget *content, bool dismissOnScrimClick = true);
    // The handle closes exactly this dialog, whatever was pushed after it.
    ProgressHandle pushProgressDialog();

    // The first route is never popped.
    void pop();
    void popCount(int n);
    void popUntil(const std::function<bool(const Route &)> &predicate);
    void popUntilNamed(const QString &name);
    void popToFirst();
    // Closes the route holding `widget` wherever it is in the stack.
    bool removeRoute(const QWidget *widget);

    // True when the route table has a screen of that name.
    bool hasRoute(const QString &name) const;
    bool canPop() const;
    int depth() const;
    const Route *top() const;
    // True when `w` is the top route's widget or lies inside it.
    bool isTop(const QWidget *w) const;
    // True when `w` is a route's widget, or lies inside one, anywhere in the stack.
    bool contains(const QWidget *w) const;
    QList<QString> routeNames() const;

    static Navigator *of(const QWidget *w);
    static QVariant argumentOf(const QWidget *w);

Q_SIGNALS:
    void topChanged();
    void routePopped(QWidget *widget);

private:
    struct Entry
    {
        Route route;
        QPointer<QWidget> frame; // the page itself, or the scrim holding an overlay
        QPointer<QWidget> lastFocus; // restored when the route becomes top again
    };

    QWidget *buildNamed(const QString &name, const QVariant &argument, bool *known);
    QWidget *buildUnknownRoutePage(const QString &name);
    void pushEntry(Route route, QWidget *frame);
    void pushOverlay(ScrimOverlay *overlay, Route route);
    void dismissOverlay(const QWidget *overlay);
    Entry takeEntry(std::size_t index);
    void discard(Entry &entry);
    void popEntries(std::size_t keep);
    void showTopRoutes();
    void focusTop();
    void forgetDestroyed(QObject *object);
    int indexHolding(const QWidget *w) const;

    QPointer<QWidget> m_host;
    QStackedLayout *m_pages;
    QList<QPair<QString, RouteBuilder>> m_table;
    std::vector<Entry> m_entries;
};

} // namespace vantora
