/*
 * Shows one set of figures in two ways, with a chart and a table as the two pages of a stack and a
 * button to switch between them. The table and the copied text are read straight from the model,
 * whereas the chart holds only what the owner draws into it. When the figures change, the owner
 * therefore has to call clearChart() and draw again. The page on show is the only record of the
 * current mode.
 */
#include "toolkit/chart_with_table.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "toolkit/list_row_presser.h"
#include "toolkit/palette.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantora {

// The model is neither copied nor taken over: it must not be null and has to live as long as
// figures can be copied from here.
ChartWithTable::ChartWithTable(const QString &title, const QString &name, QAbstractItemModel *model, QWidget *parent)
    : QWidget(parent), m_model(model), m_stack(new QStackedWidget(this)), m_chart(new QChart),
      m_chartView(new QChartView(m_chart, this)), m_table(new QTableView(this)),
      m_toggle(CustomButton::outlined(tr("Show as table"), palette::darkBlue(), QSize(150, 36), QFont::Normal, this))
{
    setObjectName(name + QStringLiteral("Chart"));
    const QString capitalised = name.left(1).toUpper() + name.mid(1);
    auto *heading = new CustomText(title, this);
    heading->setFontSize(16);
    heading->setFontWeight(QFont::DemiBold);
    heading->setColor(palette::darkBlue());
    // A narrow panel wraps its title rather than cut it.
    heading->setOverflow(CustomText::Overflow::Visible);
    m_toggle->setObjectName(name + QStringLiteral("TableToggle"));
    connect(m_toggle, &QAbstractButton::clicked, this, [this] { showTable(!showsTable()); });
    auto *copy = CustomButton::outlined(tr("Copy figures"), palette::darkBlue(), QSize(140, 36), QFont::Normal, this);
    copy->setObjectName(QStringLiteral("copy") + capitalised + QStringLiteral("Figures"));
    connect(copy, &QAbstractButton::clicked, this, &ChartWithTable::copyFigures);
    auto *header = new QHBoxLayout;
    header->addWidget(heading, 1);
    header->addWidget(m_toggle);
    header->addWidget(copy);

    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chartView->setObjectName(name + QStringLiteral("ChartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setAccessibleName(tr("%1, as a chart").arg(title));
    m_chartView->setAccessibleDescription(tr("\"Show as table\" shows the same figures as a table."));

    m_table->setObjectName(name + QStringLiteral("Table"));
    m_table->setAccessibleName(title);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(new ListRowPresser(m_table), &ListRowPresser::pressed, this, [this](const QModelIndex &index) {
        // A press that carries no valid index is dropped, so rowPressed() does not send row -1.
        if (index.isValid())
            Q_EMIT rowPressed(index.row());
    });
    // The widget context limits the shortcut to the moments when the table itself has the focus.
    // With a window-wide one, two such charts in a window would make Ctrl+C ambiguous and neither
    // would copy.
    auto *copyShortcut = new QShortcut(QKeySequence::Copy, m_table, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyShortcut, &QShortcut::activated, this, &ChartWithTable::copyFigures);

    m_stack->addWidget(m_chartView);
    m_stack->addWidget(m_table);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(header);
    column->addWidget(m_stack, 1);
}

bool ChartWithTable::showsTable() const
{
    return m_stack->currentWidget() == m_table;
}

void ChartWithTable::showTable(bool table)
{
    // The two views are different pointer types, so one is cast to their common base for the
    // conditional expression to compile.
    m_stack->setCurrentWidget(table ? static_cast<QWidget *>(m_table) : m_chartView);
    m_toggle->setText(table ? tr("Show as chart") : tr("Show as table"));
    // With the focus on the table, the arrow keys and Ctrl+C work in it at once.
    if (table)
        m_table->setFocus(Qt::OtherFocusReason);
}

// Columns Level and Students with one row A1, 12 give "Level", tab, "Students", newline, "A1",
// tab, "12", newline. A model without rows still gives its header line.
QString ChartWithTable::figuresText() const
{
    QStringList lines;
    QStringList header;
    for (int column = 0; column < m_model->columnCount(); ++column)
        header.append(m_model->headerData(column, Qt::Horizontal).toString());
    lines.append(header.join(u'\t'));
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_model->columnCount(); ++column)
            cells.append(m_model->index(row, column).data().toString());
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n') + u'\n';
}

void ChartWithTable::copyFigures() const
{
    QApplication::clipboard()->setText(figuresText());
}

void ChartWithTable::clearChart()
{
    // Removing the series also deletes them, so pointers the owner kept to them are dead after
    // this call.
    m_chart->removeAllSeries();
    // The loop runs over its own list because removeAxis() changes the chart's.
    const QList<QAbstractAxis *> axes = m_chart->axes();
    for (QAbstractAxis *axis : axes) {
        m_chart->removeAxis(axis);
        // removeAxis() hands the axis back to the caller, so without this delete each redraw would
        // leak the old axes.
        delete axis;
    }
}

qreal ChartWithTable::axisTop(qreal highest)
{
    // The factors 2, 2.5 and 2 repeat, so the top climbs 5, 10, 25, 50, 100, 250 and so on until
    // it is no longer below the highest value. For 30 it stops at 50, which six ticks split into
    // steps of 10; exactly 10 stays 10. Zero or a negative value gives 5, so the axis has a height
    // even without data.
    qreal top = 5;
    for (int step = 0; top < highest; ++step)
        top *= step % 3 == 1 ? 2.5 : 2;
    return top;
}

} // namespace vantora
