#pragma once

#include "core/demo/demo_school.h"
#include "core/model/student_model.h"
#include "main_window.h"
#include "toolkit/navigator.h"

#include <QAbstractButton>

namespace vantora {

class CustomTextFormField;

// What the tour's steps share: the window and the demo school behind it.
struct TourContext
{
    MainWindow *window = nullptr;
    DemoCredentials credentials;
    // A student of the demo school who is in a group, read before the tour starts.
    StudentModel sampleStudent;
    QString sampleGroupId;
    QString currentSessionId;

    Navigator *navigator() const { return window->navigator(); }
    QWidget *top() const;
    QString topName() const;
    // The visible widget of that objectName inside the top route.
    QWidget *find(const QString &objectName) const;
    QAbstractButton *buttonWithText(const QString &text) const;
    void click(const QString &objectName) const;
    void clickText(const QString &text) const;
    void type(const QString &fieldObjectName, const QString &text) const;
};

} // namespace vantora
