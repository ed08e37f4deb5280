/*
 * Gives assistive technology a view of a read-only field's editor that can be read and pressed but
 * not edited. follow() registers a factory with Qt and drops an interface that no longer fits the
 * field's read-only state; the factory then makes this one for read-only fields and leaves other
 * editors to Qt. The text comes from the field, and a press is passed on as its clicked() signal.
 */
#include "const/read_only_field_accessible.h"

#include "const/custom_text_form_field.h"

namespace vantora {

namespace {
CustomTextFormField *readOnlyFieldOf(QObject *editor)
{
    // The nearest field above the editor decides; ones further out are not tried. Null means that
    // the standard interface applies.
    for (QObject *above = editor->parent(); above; above = above->parent()) {
        if (auto *field = qobject_cast<CustomTextFormField *>(above))
            return field->editor() == editor && field->isReadOnly() ? field : nullptr;
    }
    return nullptr;
}

QAccessibleInterface *readOnlyFieldAccessible(const QString &className, QObject *object)
{
    // Null makes Qt go on to its other factories. The names let through are widget classes, which
    // makes the static_cast below valid.
    if (className != QLatin1String("QLineEdit") && className != QLatin1String("QPlainTextEdit"))
        return nullptr;
    CustomTextFormField *field = readOnlyFieldOf(object);
    return field ? new ReadOnlyFieldAccessible(static_cast<QWidget *>(object), field) : nullptr;
}
} // namespace

ReadOnlyFieldAccessible::ReadOnlyFieldAccessible(QWidget *editor, CustomTextFormField *field)
    : QAccessibleWidget(editor, QAccessible::EditableText), m_field(field)
{
}

void ReadOnlyFieldAccessible::follow(CustomTextFormField *field)
{
    // A static local is initialised once, so the factory is installed by the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(readOnlyFieldAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(field->editor());
    const bool ours = dynamic_cast<ReadOnlyFieldAccessible *>(made) != nullptr;
    // Qt caches interfaces, so a field that changes its read-only state would keep the old kind.
    // Deleting it makes the next query ask the factory again; one that already fits is kept.
    if (made && ours != field->isReadOnly())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QString ReadOnlyFieldAccessible::shownText() const
{
    return m_field->text();
}

QString ReadOnlyFieldAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return shownText();
    return QAccessibleWidget::text(t);
}

QAccessible::State ReadOnlyFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    return state;
}

void *ReadOnlyFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the exact base the caller will read through the void pointer. Editable text
    // is not offered here, so clients find no interface to change the text with.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QStringList ReadOnlyFieldAccessible::actionNames() const
{
    if (!widget()->isEnabled())
        return {};
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ReadOnlyFieldAccessible::doAction(const QString &actionName)
{
    // What a click on the field does.
    if (actionName == pressAction() && widget()->isEnabled() && m_field->isReadOnly())
        Q_EMIT m_field->clicked();
    else
        QAccessibleWidget::doAction(actionName);
}

void ReadOnlyFieldAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ReadOnlyFieldAccessible::text(int startOffset, int endOffset) const
{
    const QString shown = shownText();
    // Offsets are clamped and a negative end means the end of the text: for "Sami", (1, -1) gives
    // "ami", (2, 99) gives "mi" and (3, 1) gives an empty string.
    startOffset = qBound(0, startOffset, int(shown.size()));
    endOffset = endOffset < 0 ? int(shown.size()) : qBound(startOffset, endOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::characterCount() const
{
    return int(shownText().size());
}

QString ReadOnlyFieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace vantora
