/*
 * Stacks a scrollable column of cells above a toggle and keeps both in step with a controller that
 * holds the state. User input goes to the controller first: a checked cell calls selectIndex(),
 * the toggle calls toggle(), and the controller's signals come back to showSelection() and
 * onExtendedChanged(). Width drives the look: each animation value passes through applyWidth(),
 * which derives the extension from it and restyles the cells and the toggle.
 */
#include "toolkit/side_bar.h"

#include "toolkit/side_bar_cell.h"
#include "toolkit/side_bar_controller.h"
#include "toolkit/side_bar_toggle.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace vantora {

namespace {
constexpr int kAnimationMilliseconds = 300;
constexpr int kCellSpacing = 8;
constexpr int kTopPadding = 16;
} // namespace

SideBar::SideBar(const SideBarTheme &theme, const SideBarTheme &extendedTheme,
                 const QList<SideBarItem> &items, SideBarController *controller, QWidget *parent)
    : QWidget(parent),
      m_theme(theme),
      m_extendedTheme(extendedTheme),
      m_controller(controller),
      m_scrollArea(new QScrollArea(this)),
      m_toggle(new SideBarToggle(this)),
      m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("sideBar"));
    setAccessibleName(tr("Sections"));
    // The cells have to exist before applyWidth() and showSelection() run below, because both loop
    // over them.
    buildCells(items);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kTopPadding, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scrollArea, 1);
    layout->addWidget(m_toggle);

    // The values always run from collapsed to extended; collapsing plays the same animation
    // backwards.
    m_animation->setStartValue(theme.width);
    m_animation->setEndValue(extendedTheme.width);
    m_animation->setDuration(kAnimationMilliseconds);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyWidth(value.toInt()); });
    connect(m_toggle, &SideBarToggle::clicked, this, &SideBar::onToggleClicked);
    connect(controller, &SideBarController::extendedChanged, this, &SideBar::onExtendedChanged);
    connect(controller, &SideBarController::selectedIndexChanged, this, &SideBar::showSelection);

    // The signals report later changes only, so the starting state is read directly and shown
    // without animation. The controller must not be null here; later uses check the QPointer
    // because it may be destroyed before the bar.
    applyWidth(controller->isExtended() ? extendedTheme.width : theme.width);
    showSelection(controller->selectedIndex());
}

void SideBar::buildCells(const QList<SideBarItem> &items)
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("sideBarColumn"));
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(kCellSpacing);
    for (int i = 0; i < items.size(); ++i) {
        auto *cell = new SideBarCell(i, items.at(i), column);
        // The selection follows the checked state, whatever checked it: a click, the
        // keyboard, or an accessibility tool's "Toggle".
        connect(cell, &SideBarCell::toggled, this, [this, i](bool checked) {
            if (checked && m_controller)
                m_controller->selectIndex(i);
        });
        columnLayout->addWidget(cell);
        m_cells.append(cell);
    }
    columnLayout->addStretch();

    m_scrollArea->setObjectName(QStringLiteral("sideBarScrollArea"));
    // The scroll area takes ownership of the column, which was created without a parent. This call
    // also turns on the column's autoFillBackground, so switching it off has to come afterwards.
    m_scrollArea->setWidget(column);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    // The bar paints its own background behind the column.
    m_scrollArea->setAutoFillBackground(false);
    m_scrollArea->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
}

SideBarController *SideBar::controller() const
{
    return m_controller;
}

QList<SideBarCell *> SideBar::cells() const
{
    return m_cells;
}

SideBarToggle *SideBar::toggleButton() const
{
    return m_toggle;
}

QScrollArea *SideBar::scrollArea() const
{
    return m_scrollArea;
}

bool SideBar::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QVariantAnimation *SideBar::widthAnimation() const
{
    return m_animation;
}

qreal SideBar::extension() const
{
    return m_extension;
}

void SideBar::onToggleClicked()
{
    // A second tap while the bar moves would leave it half open.
    if (isAnimating() || !m_controller)
        return;
    m_controller->toggle();
}

void SideBar::onExtendedChanged(bool extended)
{
    // The width stays as it is, but the toggle gets its new arrow at once, because the controller
    // stores the flag before it signals.
    applyWidth(width());
    // A change during a running animation just reverses it from its current position: turned back
    // after 100 ms, it needs about 100 ms to return. Only an idle animation has to be started, and
    // it then begins at the end that fits its direction.
    m_animation->setDirection(extended ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (!isAnimating())
        m_animation->start();
}

void SideBar::applyWidth(int width)
{
    const int span = m_extendedTheme.width - m_theme.width;
    // With widths 70 and 200, a width of 135 gives 65 / 130 = 0.5. Equal widths would divide by
    // zero, so they count as collapsed.
    m_extension = span == 0 ? 0.0 : qBound(0.0, qreal(width - m_theme.width) / span, 1.0);
    const SideBarTheme blended = m_theme.blendedWith(m_extendedTheme, m_extension);
    // Taken from the collapsed theme, not the blended one, so the icons do not move: (70 - 24) / 2
    // = 23 at every width.
    const int iconLeft = (m_theme.width - m_theme.iconSize) / 2;
    for (SideBarCell *cell : std::as_const(m_cells))
        cell->setAppearance(blended, iconLeft, m_extension);
    m_toggle->setAppearance(blended, m_controller && m_controller->isExtended());
    setFixedWidth(width);
    update();
}

void SideBar::showSelection(int index)
{
    // An index outside the list, such as -1, leaves all cells unchecked, but the first one stays
    // reachable by Tab.
    const int tabStop = index >= 0 && index < m_cells.size() ? index : 0;
    for (SideBarCell *cell : std::as_const(m_cells)) {
        // Exclusive buttons cannot be unchecked directly.
        cell->setAutoExclusive(false);
        // Checking a cell emits toggled(), which calls selectIndex() again. The controller already
        // holds this index and returns, so the round trip ends there.
        cell->setChecked(cell->index() == index);
        cell->setAutoExclusive(true);
        // As in a group of radio buttons, Tab stops at the chosen entry only, the arrow
        // keys move between entries.
        cell->setFocusPolicy(cell->index() == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void SideBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_theme.blendedWith(m_extendedTheme, m_extension).backgroundColor);
}

} // namespace vantora
