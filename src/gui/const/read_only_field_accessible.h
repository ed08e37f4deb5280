#pragma once

#include <QAccessibleWidget>

namespace vantora {

class CustomTextFormField;

// The editor of a read-only CustomTextFormField (a date field that opens the calendar)
// for assistive technology: a read-only text named by its label, whose text can be read
// but not written, with a "Press" that does what a click on it does. An editable
// field's editor keeps Qt's own interface.
class ReadOnlyFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    ReadOnlyFieldAccessible(QWidget *editor, CustomTextFormField *field);

    // To be called whenever the field becomes read-only or editable, or gets another
    // editor: the interface made for the editor before is dropped when it no longer
    // fits, so that the next one asked for is the right one.
    static void follow(CustomTextFormField *field);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The text, read only.
    void selection(int, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString shownText() const;

    CustomTextFormField *m_field;
};

} // namespace vantora
