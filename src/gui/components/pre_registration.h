#pragma once

#include "const/record_card_delegate.h"

namespace vantora {

// The card of one pre-registration in the page's list: 45 % of the window wide and
// 150 pixels high, centred, with a rounded outline; the bold labels "Student:",
// "Parent:" and "Birth Date:" beside their values, and a last column where the row's
// PreRegistrationButtons lie. One that cannot be added says why. Cards are 30 pixels
// apart.
class PreRegistration : public RecordCardDelegate
{
    Q_OBJECT

public:
    explicit PreRegistration(QObject *parent = nullptr);
};

} // namespace vantora
