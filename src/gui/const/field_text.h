#pragma once

#include <QString>

#include <optional>

namespace vantora {

// What a text field was given and what it gives back. Text set and not edited since
// comes back exactly as given: a single line shows a line break as a blank, and a
// maximum length holds for typing only, so opening a form and saving it never changes
// stored text the user did not touch.
class FieldText
{
public:
    static QString singleLine(QString text);

    void set(const QString &text) { m_given = text; }
    // How `text` is shown in the editor.
    static QString shown(const QString &text, bool multiLine);
    // The field's text when its editor shows `editorText`.
    QString text(const QString &editorText, bool multiLine) const;
    // The most that may be typed: the maximum, or the text given when it is longer.
    std::optional<int> typingLimit(std::optional<int> maxLength) const;

private:
    std::optional<QString> m_given;
};

} // namespace vantora
