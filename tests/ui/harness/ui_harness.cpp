#include "ui_harness.h"

#include "const/custom_text_form_field.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

namespace vantora::test {

UiHarness::UiHarness() : m_backend(std::make_unique<TempBackend>()), m_app(std::make_unique<MyApp>())
{
    qputenv("VANTORA_SETTINGS", m_backend->settingsFile().toUtf8());
}

UiHarness::~UiHarness()
{
    m_app.reset();
}

bool UiHarness::start()
{
    QSignalSpy started(m_app.get(), &MyApp::started);
    m_app->start(m_backend->settings());
    return started.count() > 0 || started.wait(15000);
}

void UiHarness::seedAdministrator(const QString &email, const QString &password, bool withTeacherRecord)
{
    m_backend->createAccount(email, password);
    m_backend->set(QStringLiteral("admin/") + email.section(QLatin1Char('@'), 0, 0), {{QStringLiteral("email"), email}});
    const QString teacherId = QStringLiteral("teacher-") + email.section(QLatin1Char('@'), 0, 0);
    if (withTeacherRecord)
        m_backend->set(QStringLiteral("Teacher/") + teacherId,
                       {{QStringLiteral("id"), teacherId},
                        {QStringLiteral("name"), QStringLiteral("Hana")},
                        {QStringLiteral("familyName"), QStringLiteral("Salem")},
                        {QStringLiteral("email"), email}});
}

void UiHarness::signInDirectly(const QString &email, const QString &password)
{
    m_backend->signIn(email, password);
}

bool UiHarness::startSignedIn()
{
    signInDirectly();
    return start() && waitFor([this] { return find(QStringLiteral("customScreen1")) != nullptr
                                              || top()->objectName() == QLatin1String("customScreen1"); });
}

QWidget *UiHarness::top() const
{
    const Route *route = navigator()->top();
    return route ? route->widget.data() : nullptr;
}

QList<QWidget *> UiHarness::findAll(const QString &objectName) const
{
    QList<QWidget *> found;
    QWidget *root = top();
    if (!root)
        return found;
    if (root->objectName() == objectName && root->isVisible())
        found.append(root);
    for (QWidget *w : root->findChildren<QWidget *>(objectName))
        if (w->isVisible())
            found.append(w);
    return found;
}

QWidget *UiHarness::find(const QString &objectName) const
{
    const QList<QWidget *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QAbstractButton *UiHarness::buttonWithText(const QString &text) const
{
    QWidget *root = top();
    if (!root)
        return nullptr;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

bool UiHarness::textShown(const QString &text) const
{
    QWidget *root = top();
    if (!root)
        return false;
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisible() && label->text() == text)
            return true;
    return buttonWithText(text) != nullptr;
}

void UiHarness::click(QWidget *widget)
{
    if (!widget)
        return;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void UiHarness::type(CustomTextFormField *field, const QString &text)
{
    if (!field)
        return;
    field->editor()->setFocus();
    QTest::keyClicks(field->editor(), text);
}

bool UiHarness::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void UiHarness::grab(const QString &fileName) const
{
    window()->grab().save(fileName);
}

void UiHarness::grabIfAsked(const QString &name) const
{
    const QString folder = qEnvironmentVariable("VANTORA_UI_GRABS");
    if (folder.isEmpty())
        return;
    QTest::qWait(150);
    grab(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace vantora::test
