#include "views/parent_search_state.h"

namespace vantora {

void TextNotifier::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed(m_value);
}

namespace parent_search {

TextNotifier &search()
{
    // Never deleted: it lives as long as the program, beyond any window.
    static auto *state = new TextNotifier;
    return *state;
}

TextNotifier &query()
{
    static auto *state = new TextNotifier;
    return *state;
}

} // namespace parent_search

} // namespace vantora
