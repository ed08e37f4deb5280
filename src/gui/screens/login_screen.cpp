/*
 * Shows the login form over a tinted picture and signs an administrator in. The constructor builds
 * the brand row and the panel, then hands applySizes() to a WindowSizeFollower, so the form is
 * sized from the window and not by its contents. A login runs in two asynchronous steps beneath a
 * progress dialog: the typed address is looked up in the list of administrators, and a match leads
 * on to the sign-in with the password. Success replaces the route stack with the main shell; a
 * failure of either step ends in showError(), which relies on the dialog opened by login().
 */
#include "screens/login_screen.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/services/firebase_connect.h"
#include "route_names.h"
#include "toolkit/asset_files.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"
#include "toolkit/window_size_follower.h"
#include "window_metrics.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace vantora {

namespace {

CustomText *whiteText(const QString &text, qreal size, QWidget *parent)
{
    auto *label = new CustomText(text, parent);
    label->setFontSize(size);
    label->setColor(Qt::white);
    return label;
}

// Works on its own copy, so the text in the field stays as typed. Blanks at the start are kept,
// and a text of nothing but blanks becomes empty; the isEmpty() test must come first because
// back() needs a character.
QString withoutTrailingWhiteSpace(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The translucent rounded panel holding the form.
class LoginPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette::mediumBlue();
        // At 40 % opacity the background picture still shows through the panel.
        fill.setAlphaF(0.4f);
        QPainterPath shape;
        // The half-pixel inset centres the 1-pixel outline on pixel middles: on a panel 512 wide
        // the path runs from 0.5 to 511.5 and the stroke covers 0 to 512, so no side is cut off.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 30, 30);
        painter.fillPath(shape, fill);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawPath(shape);
    }
};

} // namespace

LoginScreen::LoginScreen(QWidget *parent)
    : QWidget(parent), m_background(new QSvgRenderer(assetFile(QStringLiteral("images/background.svg")), this))
{
    setObjectName(QStringLiteral("loginScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    column->addWidget(buildBrandRow(), 0, Qt::AlignLeft);
    // This stretch and the equal one after the panel centre it in the height left below the brand
    // row, not in the whole window.
    column->addStretch(1);
    column->addWidget(buildPanel(), 0, Qt::AlignCenter);
    column->addStretch(1);
    // Focus goes from email to password to button. The editors are named, not the fields around
    // them, and they exist only once buildPanel() has run.
    setTabOrder(m_email->editor(), m_password->editor());
    setTabOrder(m_password->editor(), m_loginButton);
    // Comes last because applySizes() dereferences the panel, the block, both fields and the
    // button.
    new WindowSizeFollower(this, [this] { applySizes(); });
}

QWidget *LoginScreen::buildBrandRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *logo = new QSvgWidget(assetFile(QStringLiteral("images/logo.svg")), row);
    logo->setFixedSize(48, 48);
    logo->setAccessibleName(QStringLiteral("Vantora logo"));
    layout->addWidget(logo);
    layout->addWidget(whiteText(QStringLiteral("Vantora"), 18, row));
    return row;
}

// The look shared by both fields. The field starts as a child of the screen and moves to the
// fields block when buildPanel() adds it to that layout.
CustomTextFormField *LoginScreen::makeField(const QString &hint, const QString &icon, const QString &objectName)
{
    auto *field = new CustomTextFormField(hint, this);
    field->setObjectName(objectName);
    field->setFontSize(16);
    field->setFontWeight(QFont::Thin);
    field->setHintColor(Qt::white);
    field->setBackgroundColor(Qt::transparent);
    field->setBorderColor(Qt::white);
    field->setBorderWidth(1);
    field->setTextColor(Qt::white);
    field->setRadius(20);
    field->setLeftInset(10);
    field->setPrefixIcon(icon);
    field->setMaxLines(1);
    return field;
}

QWidget *LoginScreen::buildPanel()
{
    m_panel = new LoginPanel(this);
    m_panel->setObjectName(QStringLiteral("loginPanel"));
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(30, 30, 30, 30);
    // Four equal stretches, around the heading, the fields and the button, share out the panel's
    // spare height.
    column->addStretch(1);
    column->addWidget(whiteText(QStringLiteral("Welcome back, Log in"), 18, m_panel), 0, Qt::AlignCenter);
    column->addStretch(1);

    m_fieldsBlock = new QWidget(m_panel);
    auto *fields = new QVBoxLayout(m_fieldsBlock);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(8);
    m_email = makeField(QStringLiteral("Enter Your Email"), QStringLiteral("person_outline"), QStringLiteral("emailField"));
    m_email->setAccessibleLabel(QStringLiteral("Enter your email"));
    m_password = makeField(QStringLiteral("Enter Your Password"), QStringLiteral("key"), QStringLiteral("passwordField"));
    m_password->setAccessibleLabel(QStringLiteral("Enter Password"));
    m_password->setObscureText(true);
    fields->addWidget(whiteText(QStringLiteral("Enter your email"), 18, m_fieldsBlock));
    fields->addWidget(m_email);
    fields->addSpacing(8);
    fields->addWidget(whiteText(QStringLiteral("Enter Password"), 18, m_fieldsBlock));
    fields->addWidget(m_password);
    column->addWidget(m_fieldsBlock, 0, Qt::AlignCenter);
    column->addStretch(1);

    m_loginButton = CustomButton::outlined(QStringLiteral("Login"), Qt::white, {}, QFont::Normal, m_panel);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setFontSize(18);
    m_loginButton->setRadius(13);
    connect(m_loginButton, &QAbstractButton::clicked, this, &LoginScreen::login);
    column->addWidget(m_loginButton, 0, Qt::AlignCenter);
    column->addStretch(1);
    return m_panel;
}

void LoginScreen::applySizes()
{
    // In a window of 1280 by 720 the panel is 512 by 432 and the block inside it 384 wide, which
    // fits the 452 left between the 30-pixel margins. A change to one fraction has to keep that
    // relation.
    m_panel->setFixedSize(windowWidthFraction(this, 0.40), windowHeightFraction(this, 0.60));
    const int blockWidth = windowWidthFraction(this, 0.30);
    m_fieldsBlock->setFixedWidth(blockWidth);
    for (CustomTextFormField *field : {m_email, m_password}) {
        field->setFieldWidth(blockWidth);
        field->setFieldHeight(windowHeightFraction(this, 0.10));
    }
    m_loginButton->setFixedSize(windowWidthFraction(this, 0.14), windowHeightFraction(this, 0.08));
}

void LoginScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Cover the screen keeping the picture's proportions, then tint it dark blue.
    const QSizeF picture = m_background->defaultSize();
    // The larger ratio fills both directions. A picture of 1000 by 500 on a screen of 1280 by 720
    // gives 1.28 and 1.44; 1.44 makes it 1440 by 720, and the centring below starts it at x = -80,
    // cutting 80 pixels from each side.
    const qreal scale = std::max(width() / picture.width(), height() / picture.height());
    const QSizeF covered = picture * scale;
    m_background->render(&painter, QRectF(QPointF((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered));
    QColor tint = palette::darkBlue();
    tint.setAlphaF(0.7f);
    // Multiplying darkens the picture already drawn, so the tint has to follow render(). At 70 %
    // opacity, a colour channel that is zero in the tint still keeps 30 % of the picture's value.
    // Child widgets are painted afterwards and stay untinted.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(rect(), tint);
}

void LoginScreen::login()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // Opened before the first request and kept in m_progress, because showError() places its
    // message above this dialog.
    m_progress = navigator->pushProgressDialog();
    const QString typed = withoutTrailingWhiteSpace(m_email->text());
    whenFinished(
        FirebaseConnect().getAdminEmails(), this,
        [this, typed](const QStringList &admins) {
            // The comparison is exact, letter case included. An address that is not listed ends
            // here, before any sign-in is attempted with the password.
            if (admins.contains(typed))
                signInAsAdmin();
            else
                showError(QStringLiteral("Wrong email address, try again"));
        },
        [this](const QString &message) { showError(message); });
}

// Second step of login(), reached only after the address was found in the list, with the progress
// dialog still open.
void LoginScreen::signInAsAdmin()
{
    whenFinished(
        FirebaseConnect().signIn(m_email->text(), m_password->text()), this,
        [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pushNamedAndRemoveAll(routes::customScreen1());
        },
        [this](const QString &message) { showError(message); });
}

// Common end of the failures in both steps; m_progress must already hold the dialog that login()
// pushed.
void LoginScreen::showError(const QString &text)
{
    // "Ok" closes the error dialog and the progress dialog beneath it.
    m_progress.showErrorAbove(text, palette::standardBlue());
}

} // namespace vantora
