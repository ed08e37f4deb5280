#pragma once

#include "core/backend/backend_app.h"

#include <QMetaObject>
#include <QPointer>

namespace vantora {

// How a watch's callbacks, which run on the worker, reach an object of the app's thread:
// the function returned takes `emitOne(Object &)` and runs it there, and only while the
// object lives.
template<class Object>
auto postedTo(BackendApp &app, Object *object)
{
    QPointer<Object> guard(object);
    BackendApp *owner = &app;
    return [owner, guard](auto emitOne) {
        QMetaObject::invokeMethod(owner, [guard, emitOne] {
            if (guard)
                emitOne(*guard);
        }, Qt::QueuedConnection);
    };
}

} // namespace vantora
