#pragma once

#include "const/custom_text_form_field.h"
#include "const/labelled_field.h"
#include "core/model/field_reader.h"

#include <QAbstractScrollArea>

namespace vantora {

// The edit forms' fields start with the stored value (empty text for an absent one).
// `maxLines` 1 keeps a field to one line; nullopt lets it take any number.
inline LabelledField *prefilled(LabelledField *field, const OptionalText &stored, std::optional<int> maxLines)
{
    field->field()->setMaxLines(maxLines);
    // The box is one line high: the caret scrolls a longer text, and a scroll bar would
    // only cover the line shown.
    if (auto *editor = qobject_cast<QAbstractScrollArea *>(field->field()->editor()))
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->field()->setText(stored.value_or(QString()));
    return field;
}

// What an edit form stores for one text field of the record it was opened with: the
// text as typed, without trimming. Only a field the record did not have and that is
// still empty stays absent, so that saving an untouched form writes the record back
// unchanged.
inline OptionalText editedText(const OptionalText &stored, const QString &typed)
{
    if (!stored && typed.isEmpty())
        return std::nullopt;
    return typed;
}

} // namespace vantora
