#include "views/overview_view_level_chart.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/palette.h"
#include "views/overview_view_levels_model.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace vantora {

namespace {

// Sub-levels shade from the medium blue to a light one.
QColor sublevelColour(int index, int count)
{
    const QColor dark = palette::darkBlue();
    const QColor light(0x9C, 0xB6, 0xE0);
    const qreal t = count > 1 ? qreal(index) / (count - 1) : 0;
    return QColor::fromRgbF(dark.redF() + (light.redF() - dark.redF()) * t,
                            dark.greenF() + (light.greenF() - dark.greenF()) * t,
                            dark.blueF() + (light.blueF() - dark.blueF()) * t);
}

// A round top for the value axis: 5, 10, 20, 50, 100, ...
qreal axisTop(qreal highest)
{
    qreal top = 5;
    for (int step = 0; top < highest; ++step)
        top *= step % 3 == 1 ? 2.5 : 2;
    return top;
}

} // namespace

OverviewViewLevelChart::OverviewViewLevelChart(QWidget *parent)
    : QWidget(parent), m_model(new OverviewViewLevelsModel(this)), m_stack(new QStackedWidget(this)),
      m_chart(new QChart), m_chartView(new QChartView(m_chart, this)), m_table(new QTableView(this)),
      m_toggle(CustomButton::outlined(tr("Show as table"), palette::darkBlue(), QSize(150, 36), QFont::Normal, this))
{
    setObjectName(QStringLiteral("levelChart"));
    auto *title = new CustomText(tr("Students per level and sub-level"), this);
    title->setFontSize(16);
    title->setFontWeight(QFont::DemiBold);
    title->setColor(palette::darkBlue());
    m_toggle->setObjectName(QStringLiteral("levelTableToggle"));
    connect(m_toggle, &QAbstractButton::clicked, this, [this] { showTable(!showsTable()); });
    auto *copy = CustomButton::outlined(tr("Copy figures"), palette::darkBlue(), QSize(140, 36), QFont::Normal, this);
    copy->setObjectName(QStringLiteral("copyLevelFigures"));
    connect(copy, &QAbstractButton::clicked, this, &OverviewViewLevelChart::copyFigures);
    auto *header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(m_toggle);
    header->addWidget(copy);

    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chartView->setObjectName(QStringLiteral("levelChartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setAccessibleName(tr("Students per level and sub-level, as a chart"));
    m_chartView->setAccessibleDescription(tr("\"Show as table\" shows the same figures as a table."));

    m_table->setObjectName(QStringLiteral("levelTable"));
    m_table->setAccessibleName(tr("Students per level and sub-level"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(new ListRowPresser(m_table), &ListRowPresser::pressed, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.row() < m_model->figures().size())
            Q_EMIT opened(m_model->figures().at(index.row()));
    });
    auto *copyShortcut = new QShortcut(QKeySequence::Copy, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyShortcut, &QShortcut::activated, this, &OverviewViewLevelChart::copyFigures);

    m_stack->addWidget(m_chartView);
    m_stack->addWidget(m_table);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(header);
    column->addWidget(m_stack, 1);
}

bool OverviewViewLevelChart::showsTable() const
{
    return m_stack->currentWidget() == m_table;
}

void OverviewViewLevelChart::showTable(bool table)
{
    m_stack->setCurrentWidget(table ? static_cast<QWidget *>(m_table) : m_chartView);
    m_toggle->setText(table ? tr("Show as chart") : tr("Show as table"));
    if (table)
        m_table->setFocus(Qt::OtherFocusReason);
}

void OverviewViewLevelChart::copyFigures() const
{
    QApplication::clipboard()->setText(m_model->asText());
}

void OverviewViewLevelChart::setFigures(const QList<LevelFigure> &figures)
{
    const QModelIndex current = m_table->currentIndex();
    QString level;
    QString sublevel;
    if (current.isValid() && current.row() < m_model->figures().size()) {
        level = m_model->figures().at(current.row()).level;
        sublevel = m_model->figures().at(current.row()).sublevel;
    }
    m_model->setFigures(figures);
    if (const int row = m_model->rowOf(level, sublevel); row >= 0)
        m_table->setCurrentIndex(m_model->index(row, current.column()));
    rebuildChart();
}

void OverviewViewLevelChart::rebuildChart()
{
    m_levels.clear();
    m_sublevels.clear();
    for (const LevelFigure &figure : m_model->figures()) {
        if (!m_levels.contains(figure.level))
            m_levels.append(figure.level);
        if (!m_sublevels.contains(figure.sublevel))
            m_sublevels.append(figure.sublevel);
    }
    // Sub-levels in number order, as the figures come per level.
    std::stable_sort(m_sublevels.begin(), m_sublevels.end(), [](const QString &a, const QString &b) {
        bool aNumber = false;
        bool bNumber = false;
        const int x = a.toInt(&aNumber);
        const int y = b.toInt(&bNumber);
        return aNumber && bNumber ? x < y : aNumber && !bNumber;
    });
    m_chart->removeAllSeries();
    const QList<QAbstractAxis *> axes = m_chart->axes();
    for (QAbstractAxis *axis : axes) {
        m_chart->removeAxis(axis);
        delete axis;
    }
    auto *series = new QBarSeries;
    qreal highest = 0;
    for (int s = 0; s < m_sublevels.size(); ++s) {
        auto *set = new QBarSet(tr("Sub-level %1").arg(m_sublevels.at(s)));
        set->setColor(sublevelColour(s, int(m_sublevels.size())));
        set->setBorderColor(set->color());
        for (const QString &level : std::as_const(m_levels)) {
            const int row = m_model->rowOf(level, m_sublevels.at(s));
            const qreal students = row >= 0 ? qreal(m_model->figures().at(row).students) : 0;
            highest = qMax(highest, students);
            set->append(students);
        }
        series->append(set);
    }
    connect(series, &QBarSeries::clicked, this, [this, series](int index, QBarSet *set) {
        pressBar(index, int(series->barSets().indexOf(set)));
    });
    m_chart->addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->append(m_levels);
    m_chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto *values = new QValueAxis;
    // Every top is a multiple of 5: six ticks fall on whole numbers.
    values->setRange(0, axisTop(highest));
    values->setTickCount(6);
    values->setLabelFormat(QStringLiteral("%d"));
    values->setTitleText(tr("Students"));
    m_chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    m_chart->legend()->setVisible(m_sublevels.size() > 1);
}

QList<QList<qreal>> OverviewViewLevelChart::barValues() const
{
    QList<QList<qreal>> values;
    const QList<QAbstractSeries *> series = m_chart->series();
    if (series.isEmpty())
        return values;
    const QList<QBarSet *> sets = static_cast<QBarSeries *>(series.first())->barSets();
    for (const QBarSet *set : sets) {
        QList<qreal> row;
        for (int i = 0; i < set->count(); ++i)
            row.append(set->at(i));
        values.append(row);
    }
    return values;
}

void OverviewViewLevelChart::pressBar(int levelIndex, int sublevelIndex)
{
    if (levelIndex < 0 || levelIndex >= m_levels.size() || sublevelIndex < 0 || sublevelIndex >= m_sublevels.size())
        return;
    const int row = m_model->rowOf(m_levels.at(levelIndex), m_sublevels.at(sublevelIndex));
    if (row >= 0)
        Q_EMIT opened(m_model->figures().at(row));
}

} // namespace vantora
