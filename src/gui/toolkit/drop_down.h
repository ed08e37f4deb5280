#pragma once

#include <QComboBox>

namespace vantora {

// The program's drop-down: a QComboBox that assistive technology announces by its
// accessible name (its label: "Level") with the current entry as its value, and whose
// entries are list items with a "Press" that chooses the entry as the arrow keys do:
// the entry becomes current and activated() follows. Screens connect to it as to any
// QComboBox:
//   auto *level = new DropDown(this);
//   level->setAccessibleName(QStringLiteral("Level"));
//   connect(level, &QComboBox::activated, this, [this](int index) { ... });
class DropDown : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDown(QWidget *parent = nullptr);

    // Makes `row` the current entry and reports it as activated, as choosing it with
    // the arrow keys does; nothing for a row that is not there or not enabled.
    void choose(int row);
};

} // namespace vantora
