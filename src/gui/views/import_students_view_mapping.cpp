/*
 * Shows one drop-down per column of the file and keeps the mapping they stand for. setMapping
 * rebuilds the form from the headers, while a choice by hand goes through choose, which updates
 * the mapping and then emits changed().
 */
#include "views/import_students_view_mapping.h"

#include "toolkit/drop_down.h"

#include <QFormLayout>
#include <QLabel>

namespace vantora {

ImportStudentsViewMapping::ImportStudentsViewMapping(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("importMapping"));
    new QFormLayout(this);
}

void ImportStudentsViewMapping::setMapping(const ImportMapping &mapping)
{
    m_mapping = mapping;
    auto *form = static_cast<QFormLayout *>(layout());
    // removeRow also deletes the row's widgets, so the pointers in m_choices are dead until the
    // list is cleared below.
    while (form->rowCount() > 0)
        form->removeRow(0);
    m_choices.clear();
    for (int column = 0; column < mapping.headers().size(); ++column) {
        auto *choice = new DropDown(this);
        const QString header = mapping.headers().at(column);
        choice->setObjectName(QStringLiteral("mappingColumn%1").arg(column));
        choice->setAccessibleName(QStringLiteral("Column \u201c%1\u201d").arg(header));
        for (const ImportField field : ImportFields::all())
            choice->addItem(ImportFields::label(field));
        connect(choice, &QComboBox::activated, this, [this, column](int entry) { choose(column, entry); });
        m_choices.append(choice);
        // A column without a header is named by its position from 1, so index 2 shows "(column
        // 3)".
        form->addRow(new QLabel(header.isEmpty() ? QStringLiteral("(column %1)").arg(column + 1) : header, this),
                     choice);
    }
    showChoices();
}

void ImportStudentsViewMapping::choose(int column, int entry)
{
    // The entry is a position in ImportFields::all(), the order in which the drop-downs were
    // filled.
    m_mapping.setField(column, ImportFields::all().value(entry, ImportField::None));
    showChoices();
    Q_EMIT changed();
}

void ImportStudentsViewMapping::showChoices()
{
    for (int column = 0; column < m_choices.size(); ++column) {
        const QSignalBlocker quiet(m_choices[column]);
        m_choices[column]->setCurrentIndex(int(ImportFields::all().indexOf(m_mapping.field(column))));
    }
}

} // namespace vantora
