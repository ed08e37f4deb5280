#pragma once

#include "toolkit/text_notifier.h"

namespace vantora {

// The parent picker's state, made on first use and kept for the rest of the run, so
// every opening of the picker starts from the last search.
namespace parent_search {
// The text of the picker's search field.
TextNotifier &search();
// Set to the search text on every change; the picker's list reads the parents again
// when it changes.
TextNotifier &query();
} // namespace parent_search

} // namespace vantora
