/*
 * Keeps a stack of routes over one host widget, with pages in a stacked layout and dialogs and
 * sheets as overlays above them. Pushes end in pushEntry() and pops from the top mostly in
 * popEntries(); both change m_entries first, then call showTopRoutes() for visibility and
 * focusTop() for the keyboard, and send signals last so that slots see the finished stack. Entries
 * leave through takeEntry(), which cuts their connections, and discard(), which deletes the frame
 * later. Widgets deleted from outside arrive at forgetDestroyed() instead.
 */
#include "toolkit/navigator.h"

#include "toolkit/bottom_sheet.h"
#include "toolkit/progress_dialog.h"
#include "toolkit/route_aware.h"
#include "toolkit/scrim_overlay.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vantora {

namespace {
const char *const kNavigatorProperty = "vantoraNavigator";

// isVisibleTo(within) ignores whether the frame itself is on screen yet, so a target can be chosen
// before the host is first shown. A null widget, or the frame itself, is refused.
bool canTakeFocus(const QWidget *w, const QWidget *within)
{
    return w && within->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(within)
           && (w->focusPolicy() & Qt::TabFocus);
}

QWidget *firstFocusableIn(QWidget *frame)
{
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // frame, and canTakeFocus() rejects widgets outside it.
    for (QWidget *w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (canTakeFocus(w, frame))
            return w;
    }
    return nullptr;
}
} // namespace

Navigator::Navigator(QWidget *host)
    : QObject(host), m_host(host), m_pages(new QStackedLayout(host))
{
    setObjectName(QStringLiteral("navigator"));
    m_pages->setContentsMargins(0, 0, 0, 0);
    host->setProperty(kNavigatorProperty, QVariant::fromValue(static_cast<QObject *>(this)));
}

Navigator::~Navigator()
{
    // Disconnected so that a page destroyed after this cannot call forgetDestroyed() on a
    // navigator already torn down.
    for (const Entry &entry : m_entries) {
        if (entry.frame)
            disconnect(entry.frame, nullptr, this, nullptr);
        if (entry.route.widget)
            disconnect(entry.route.widget, nullptr, this, nullptr);
    }
    if (m_host)
        m_host->setProperty(kNavigatorProperty, QVariant());
}

QWidget *Navigator::host() const
{
    return m_host;
}

void Navigator::setRouteTable(QList<QPair<QString, RouteBuilder>> table)
{
    m_table = std::move(table);
}

bool Navigator::pushNamed(const QString &name, const QVariant &argument)
{
    bool known = false;
    QWidget *page = buildNamed(name, argument, &known);
    push(page, name, argument);
    return known;
}

void Navigator::push(QWidget *page, const QString &name, const QVariant &argument)
{
    pushEntry(Route{name, argument, Route::Kind::Page, page, false}, page);
}

void Navigator::pushNamedAndRemoveAll(const QString &name, const QVariant &argument)
{
    bool known = false;
    QWidget *page = buildNamed(name, argument, &known);
    QList<QPointer<QWidget>> popped;
    while (!m_entries.empty()) {
        Entry entry = takeEntry(m_entries.size() - 1);
        // Entries come off top first and are prepended, so routePopped goes out from bottom to
        // top, unlike in popEntries(), which reports the top first.
        popped.prepend(entry.route.widget);
        discard(entry);
    }
    pushEntry(Route{name, argument, Route::Kind::Page, page, false}, page);
    for (const QPointer<QWidget> &widget : std::as_const(popped)) {
        if (widget)
            Q_EMIT routePopped(widget);
    }
}

void Navigator::pushDialog(QWidget *content, bool dismissOnScrimClick)
{
    pushOverlay(new ScrimOverlay(content, m_host),
                Route{QString(), QVariant(), Route::Kind::Dialog, content, dismissOnScrimClick});
}

void Navigator::pushBottomSheet(QWidget *content, bool dismissOnScrimClick)
{
    pushOverlay(new BottomSheet(content, m_host),
                Route{QString(), QVariant(), Route::Kind::BottomSheet, content,
                      dismissOnScrimClick});
}

ProgressHandle Navigator::pushProgressDialog()
{
    auto *dialog = new ProgressDialog;
    pushDialog(dialog, false);
    return ProgressHandle(this, dialog);
}

void Navigator::pop()
{
    popCount(1);
}

void Navigator::popCount(int n)
{
    if (n <= 0)
        return;
    const auto size = static_cast<int>(m_entries.size());
    // The bottom entry stays: at depth 3, popCount(5) gives qMax(1, -2) = 1, while popCount(1)
    // keeps 2.
    popEntries(static_cast<std::size_t>(qMax(1, size - n)));
}

void Navigator::popUntil(const std::function<bool(const Route &)> &predicate)
{
    std::size_t keep = m_entries.size();
    // Stops at the first match from the top, which stays. With routes A, B and C, looking for B
    // ends at keep = 2; with no match keep falls to 1 without asking the bottom route.
    while (keep > 1 && !predicate(m_entries[keep - 1].route))
        --keep;
    popEntries(keep);
}

void Navigator::popUntilNamed(const QString &name)
{
    popUntil([&name](const Route &route) { return route.name == name; });
}

void Navigator::popToFirst()
{
    popEntries(1);
}

bool Navigator::removeRoute(const QWidget *widget)
{
    const int index = indexHolding(widget);
    if (index < 0 || m_entries.size() <= 1)
        return false;
    if (static_cast<std::size_t>(index) == m_entries.size() - 1) {
        popEntries(m_entries.size() - 1);
        return true;
    }
    // Below the top, focus is not moved and topChanged is not sent, but visibility must be worked
    // out again: with two pages under a dialog, removing the upper page brings the lower one into
    // view.
    Entry entry = takeEntry(static_cast<std::size_t>(index));
    QPointer<QWidget> removed = entry.route.widget;
    discard(entry);
    showTopRoutes();
    if (removed)
        Q_EMIT routePopped(removed);
    return true;
}

bool Navigator::hasRoute(const QString &name) const
{
    return std::any_of(m_table.cbegin(), m_table.cend(),
                       [&name](const QPair<QString, RouteBuilder> &entry) { return entry.first == name; });
}

bool Navigator::canPop() const
{
    return m_entries.size() > 1;
}

int Navigator::depth() const
{
    return static_cast<int>(m_entries.size());
}

const Route *Navigator::top() const
{
    return m_entries.empty() ? nullptr : &m_entries.back().route;
}

bool Navigator::isTop(const QWidget *w) const
{
    return top() && top()->holds(w);
}

bool Navigator::contains(const QWidget *w) const
{
    return indexHolding(w) >= 0;
}

QList<QString> Navigator::routeNames() const
{
    QList<QString> names;
    names.reserve(depth());
    // Runs from bottom to top; dialogs and bottom sheets contribute empty names.
    for (const Entry &entry : m_entries)
        names.append(entry.route.name);
    return names;
}

Navigator *Navigator::of(const QWidget *w)
{
    // Starts at the widget itself and goes outwards, so with nested hosts the innermost navigator
    // answers.
    for (const QWidget *current = w; current; current = current->parentWidget()) {
        const QVariant value = current->property(kNavigatorProperty);
        if (value.isValid())
            return qobject_cast<Navigator *>(value.value<QObject *>());
    }
    return nullptr;
}

QVariant Navigator::argumentOf(const QWidget *w)
{
    const Navigator *navigator = of(w);
    if (!navigator)
        return {};
    const int index = navigator->indexHolding(w);
    return index < 0 ? QVariant() : navigator->m_entries[static_cast<std::size_t>(index)].route.argument;
}

QWidget *Navigator::buildNamed(const QString &name, const QVariant &argument, bool *known)
{
    *known = false;
    for (const auto &[routeName, builder] : std::as_const(m_table)) {
        if (routeName != name)
            continue;
        // A missing builder, or one that returns null, counts as unknown: the search ends there
        // without trying later entries of the same name.
        if (QWidget *page = builder ? builder(argument) : nullptr) {
            *known = true;
            return page;
        }
        break;
    }
    return buildUnknownRoutePage(name);
}

QWidget *Navigator::buildUnknownRoutePage(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("unknownRoutePage"));
    auto *layout = new QVBoxLayout(page);
    auto *message = new QLabel(tr("No screen is named “%1”.").arg(name), page);
    message->setObjectName(QStringLiteral("unknownRouteMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *back = new QPushButton(tr("Back"), page);
    back->setObjectName(QStringLiteral("unknownRouteBack"));
    back->setAutoDefault(true);
    connect(back, &QPushButton::clicked, this, [this, page] { removeRoute(page); });
    layout->addStretch();
    layout->addWidget(message);
    layout->addWidget(back, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

void Navigator::pushOverlay(ScrimOverlay *overlay, Route route)
{
    connect(overlay, &ScrimOverlay::scrimClicked, this, [this, overlay] { dismissOverlay(overlay); });
    connect(overlay, &ScrimOverlay::escapePressed, this, [this, overlay] { dismissOverlay(overlay); });
    pushEntry(std::move(route), overlay);
}

void Navigator::pushEntry(Route route, QWidget *frame)
{
    if (!m_entries.empty()) {
        Entry &below = m_entries.back();
        QWidget *focused = QApplication::focusWidget();
        // Kept so that focusTop() can put the keyboard back when this entry comes up again.
        if (below.frame && below.frame->isAncestorOf(focused))
            below.lastFocus = focused;
    }
    connect(frame, &QObject::destroyed, this, &Navigator::forgetDestroyed);
    // For a page the frame is the widget, and a second connection would report one deletion twice.
    if (route.widget && route.widget != frame)
        connect(route.widget, &QObject::destroyed, this, &Navigator::forgetDestroyed);
    // The stacked layout shows one widget at a time, so overlays stay out of it and can be seen
    // together with the page beneath.
    if (!route.isOverlay())
        m_pages->addWidget(frame);
    m_entries.push_back(Entry{std::move(route), frame, {}});
    showTopRoutes();
    focusTop();
    Q_EMIT topChanged();
}

void Navigator::dismissOverlay(const QWidget *overlay)
{
    if (m_entries.empty() || m_entries.back().frame != overlay)
        return;
    if (m_entries.back().route.dismissibleByScrim)
        popEntries(m_entries.size() - 1);
}

Navigator::Entry Navigator::takeEntry(std::size_t index)
{
    Entry entry = m_entries[index];
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    // Cut before discard() deletes anything, or the deletion would come back through
    // forgetDestroyed(). For an overlay this drops its scrim and Escape connections too.
    if (entry.frame)
        disconnect(entry.frame, nullptr, this, nullptr);
    if (entry.route.widget)
        disconnect(entry.route.widget, nullptr, this, nullptr);
    return entry;
}

void Navigator::discard(Entry &entry)
{
    if (!entry.frame)
        return;
    if (!entry.route.isOverlay())
        m_pages->removeWidget(entry.frame);
    entry.frame->hide();
    // Deletion is deferred because the removal may have been started by a widget inside this
    // frame, such as the unknown page's Back button, whose click is still being handled.
    entry.frame->deleteLater();
}

void Navigator::popEntries(std::size_t keep)
{
    if (m_entries.size() <= keep)
        return;
    QList<QPointer<QWidget>> popped;
    while (m_entries.size() > keep) {
        Entry entry = takeEntry(m_entries.size() - 1);
        popped.append(entry.route.widget);
        discard(entry);
    }
    showTopRoutes();
    focusTop();
    // Remembered before the signals, since a slot may push or pop. dismissOverlay() can ask for
    // keep = 0, hence the empty case.
    const QPointer<QWidget> newTop = m_entries.empty() ? nullptr : m_entries.back().route.widget;
    for (const QPointer<QWidget> &widget : std::as_const(popped)) {
        if (widget)
            Q_EMIT routePopped(widget);
    }
    // A slot above may already have pushed something new.
    if (newTop && top() && top()->widget == newTop) {
        if (auto *aware = dynamic_cast<RouteAware *>(newTop.data()))
            aware->routeBecameTop();
    }
    Q_EMIT topChanged();
}

void Navigator::showTopRoutes()
{
    if (!m_host)
        return;
    int topPage = -1;
    // For page, dialog, page, dialog the topmost page is at 2, so dialog 1 is hidden and dialog 3
    // shown. With no page topPage stays -1 and the overlays are all shown.
    for (int i = depth() - 1; i >= 0 && topPage < 0; --i) {
        if (!m_entries[static_cast<std::size_t>(i)].route.isOverlay())
            topPage = i;
    }
    if (topPage >= 0)
        m_pages->setCurrentWidget(m_entries[static_cast<std::size_t>(topPage)].frame);
    // Overlays above the top page are shown in stack order; those below it wait.
    for (int i = 0; i < depth(); ++i) {
        const Entry &entry = m_entries[static_cast<std::size_t>(i)];
        if (!entry.route.isOverlay() || !entry.frame)
            continue;
        entry.frame->setVisible(i > topPage);
        if (i > topPage)
            entry.frame->raise();
    }
}

void Navigator::focusTop()
{
    if (m_entries.empty() || !m_entries.back().frame)
        return;
    Entry &entry = m_entries.back();
    // The choices in order are the widget focused before something covered this entry, the route's
    // own proxy, the first focusable child, then the frame itself, so that the keyboard leaves the
    // route underneath.
    QWidget *target = canTakeFocus(entry.lastFocus, entry.frame) ? entry.lastFocus.data() : nullptr;
    // A route that says where its keyboard starts (a confirmation's safe choice) says
    // it by its widget's focus proxy.
    QWidget *start = entry.route.widget ? entry.route.widget->focusProxy() : nullptr;
    if (!target && canTakeFocus(start, entry.frame))
        target = start;
    if (!target)
        target = firstFocusableIn(entry.frame);
    if (!target)
        target = entry.frame;
    target->setFocus(Qt::OtherFocusReason);
}

void Navigator::forgetDestroyed(QObject *object)
{
    // A route's widget was deleted by someone else: drop its route.
    const auto gone = [object](const Entry &entry) {
        // A guarded pointer may already read null when destroyed() is sent, so null counts as gone
        // along with a direct match.
        return !entry.frame || entry.frame.data() == object || !entry.route.widget
               || entry.route.widget.data() == object;
    };
    const bool topGone = !m_entries.empty() && gone(m_entries.back());
    bool removed = false;
    // Runs downwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (!gone(m_entries[i]))
            continue;
        Entry entry = takeEntry(i);
        // When just the content was deleted, its overlay frame survives and has to be cleared
        // away.
        if (entry.frame && entry.frame.data() != object)
            discard(entry);
        removed = true;
    }
    if (!removed)
        return;
    // The host may itself be going away; settle once the deletion is over.
    QMetaObject::invokeMethod(this, [this, topGone] {
        showTopRoutes();
        // Losing a lower route leaves the focus alone and sends no topChanged.
        if (topGone) {
            focusTop();
            Q_EMIT topChanged();
        }
    }, Qt::QueuedConnection);
}

int Navigator::indexHolding(const QWidget *w) const
{
    // Searched from the top, so the uppermost match wins if more than one route holds the widget.
    for (int i = depth() - 1; i >= 0; --i) {
        if (m_entries[static_cast<std::size_t>(i)].route.holds(w))
            return i;
    }
    return -1;
}

} // namespace vantora
