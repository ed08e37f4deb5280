#pragma once

#include "const/form_page.h"
#include "toolkit/progress_handle.h"

#include <QFuture>

#include <functional>

namespace vantora {

// The first start on a computer that has no deployment settings yet: instead of a login
// that nobody could pass, a form that creates the school here. It asks for the first
// administrator's e-mail address and password, typed twice. "Create School" checks what
// was typed and hands it to `create`, which writes the settings and the administrator;
// start-up then shows the login screen. Whatever is refused is said in the "Error"
// alert, and the page stays as typed.
class NewSchoolScreen : public FormPage
{
    Q_OBJECT

public:
    using Create = std::function<QFuture<void>(const QString &email, const QString &password)>;

    // `settingsFile` is where the settings will be written; the page names it.
    NewSchoolScreen(const QString &settingsFile, Create create, QWidget *parent = nullptr);

    // "Create School".
    void createSchool();

    // Fewer characters are refused, as `vantora-admin admin add` refuses them.
    static constexpr int kMinimumPasswordLength = 8;

private:
    // Why the typed passwords cannot be used, or an empty text.
    QString passwordRefusal() const;

    Create m_create;
    LabelledField *m_email;
    LabelledField *m_password;
    LabelledField *m_passwordAgain;
    ProgressHandle m_progress;
};

} // namespace vantora
