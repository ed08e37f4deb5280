/*
 * Stores the new text before signalling, so slots already read it through value().
 */
#include "toolkit/text_notifier.h"

namespace vantora {

void TextNotifier::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed(m_value);
}

} // namespace vantora
