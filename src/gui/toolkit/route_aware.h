#pragma once

namespace vantora {

// A screen that re-reads its data whenever it becomes the top route again,
// e.g. after a dialog or a page pushed above it has closed.
class RouteAware
{
public:
    virtual ~RouteAware() = default;
    virtual void routeBecameTop() = 0;

protected:
    RouteAware() = default;
    RouteAware(const RouteAware &) = default;
    RouteAware &operator=(const RouteAware &) = default;
};

} // namespace vantora
