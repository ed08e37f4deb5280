#pragma once

#include <QString>

namespace vantora {

// The school as the documents it prints name it, from the deployment settings.
struct SchoolIdentity
{
    QString name;
    QString address;
    // A picture file; empty for none.
    QString logoPath;
};

} // namespace vantora
