#include "components/pre_registration.h"

#include "components/pre_registration_buttons.h"

namespace vantora {

PreRegistration::PreRegistration(QObject *parent) : RecordCardDelegate(0.45, 150, 30, parent)
{
    setActionColumnWidth(PreRegistrationButtons::ButtonWidth);
}

} // namespace vantora
