/*
 * Works out what a field's editor shows, what the field gives back, and how much may be typed.
 */
#include "const/field_text.h"

#include <QtGlobal>

namespace vantora {

QString FieldText::singleLine(QString text)
{
    text.replace(u'\n', u' ');
    text.remove(u'\r');
    return text;
}

QString FieldText::shown(const QString &text, bool multiLine)
{
    return multiLine ? text : singleLine(text);
}

QString FieldText::text(const QString &editorText, bool multiLine) const
{
    if (m_given && editorText == shown(*m_given, multiLine))
        return *m_given;
    return editorText;
}

std::optional<int> FieldText::typingLimit(std::optional<int> maxLength) const
{
    if (!maxLength)
        return std::nullopt;
    // With a maximum of 10 and a given text of 12 characters the limit is 12.
    return qMax(*maxLength, m_given ? int(m_given->size()) : 0);
}

} // namespace vantora
