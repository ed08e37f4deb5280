#include "views/parent_picker_search.h"

namespace vantora::parent_search {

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

} // namespace vantora::parent_search
