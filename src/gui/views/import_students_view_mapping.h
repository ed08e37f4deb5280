#pragma once

#include "core/sheets/import_mapping.h"

#include <QWidget>

namespace vantora {

class DropDown;

// Staff confirm or change which field each column of the file holds: one drop-down per
// column, named after its header. A field two columns hold is refused by the dry run
// until one of them is changed.
class ImportStudentsViewMapping : public QWidget
{
    Q_OBJECT

public:
    explicit ImportStudentsViewMapping(QWidget *parent = nullptr);

    void setMapping(const ImportMapping &mapping);
    const ImportMapping &mapping() const { return m_mapping; }
    DropDown *choiceOf(int column) const { return m_choices.value(column); }

Q_SIGNALS:
    void changed();

private:
    void choose(int column, int entry);
    void showChoices();

    ImportMapping m_mapping;
    QList<DropDown *> m_choices;
};

} // namespace vantora
