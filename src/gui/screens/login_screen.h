/*
 * Declares a sign-in widget with an e-mail and a password field. The child widgets are held as
 * pointers that start out null, while the progress handle is held by value, so its full header is
 * included here.
 */
#pragma once

#include "toolkit/progress_handle.h"

#include <QWidget>

class QSvgRenderer;

namespace vantora {

class CustomButton;
class CustomTextFormField;

// Sign-in for the staff listed as administrators.
class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LoginScreen(QWidget *parent = nullptr);

    // Returns the live field itself, so whatever a caller changes on it shows on the screen.
    CustomTextFormField *emailField() const { return m_email; }
    CustomTextFormField *passwordField() const { return m_password; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildBrandRow();
    QWidget *buildPanel();
    CustomTextFormField *makeField(const QString &hint, const QString &icon, const QString &objectName);
    void login();
    void signInAsAdmin();
    void showError(const QString &text);
    void applySizes();

    QSvgRenderer *m_background = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_fieldsBlock = nullptr;
    CustomTextFormField *m_email = nullptr;
    CustomTextFormField *m_password = nullptr;
    CustomButton *m_loginButton = nullptr;
    ProgressHandle m_progress;
};

} // namespace vantora
