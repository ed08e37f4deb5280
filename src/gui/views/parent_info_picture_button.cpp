/*
 * Lets the user choose a picture file, uploads it and shows the stored picture. A click runs
 * choosePicture(), whose answer starts upload(), whose answer ends in showPicture() and the
 * pictureChanged signal. Both answers arrive later, so m_latestChoice numbers the choices and an
 * answer with an older number is dropped. The button draws nothing itself: a child circle fills it
 * and shows the focus by the colour of its ring.
 */
#include "views/parent_info_picture_button.h"

#include "core/backend/backend_error.h"
#include "core/services/firebase_connect.h"
#include "toolkit/circular_picture.h"
#include "toolkit/file_chooser.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/parent_info_continuation.h"


namespace vantora {

namespace {
const QString kCaption = QStringLiteral("Choose A Picture");
} // namespace

PictureChoiceButton::PictureChoiceButton(QWidget *parent)
    : QAbstractButton(parent), m_picture(new CircularPicture(this))
{
    setObjectName(QStringLiteral("pictureButton"));
    setText(kCaption);
    setAccessibleName(kCaption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_picture->setObjectName(QStringLiteral("pictureCircle"));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setPlaceholderText(kCaption);
    m_picture->setRingColor(palette::darkBlue());
    m_picture->setRingWidth(2);
    m_picture->setUrl(QString());
    connect(this, &QAbstractButton::clicked, this, &PictureChoiceButton::choosePicture);
    setDiameter(m_diameter);
}

void PictureChoiceButton::setDiameter(int diameter)
{
    // Zero and negative diameters become 1, so the button never gets an empty size.
    m_diameter = qMax(1, diameter);
    setFixedSize(m_diameter, m_diameter);
}

void PictureChoiceButton::setRingWidth(qreal width)
{
    m_picture->setRingWidth(width);
}

QSize PictureChoiceButton::sizeHint() const
{
    return {m_diameter, m_diameter};
}

void PictureChoiceButton::choosePicture()
{
    // If the chooser is opened twice, the requests get the numbers 1 and 2, and a late answer to 1
    // no longer matches.
    const int choice = ++m_latestChoice;
    // The button may be gone when the chooser answers, so self is tested before it is used. An
    // empty path means that no file was chosen, and the current picture stays.
    FileChooser::instance().chooseFile(this, true, [self = QPointer<PictureChoiceButton>(this), choice](const std::optional<QString> &path) {
        if (self && path && choice == self->m_latestChoice)
            self->upload(*path);
    });
}

void PictureChoiceButton::upload(const QString &localFile)
{
    const int choice = m_latestChoice;
    // The handlers take the button as an argument instead of capturing it, because whenFinished()
    // calls them only while it still exists.
    whenFinished(
        FirebaseConnect().uploadPicture(localFile), this,
        [choice](PictureChoiceButton *self, const QString &url) {
            if (choice == self->m_latestChoice)
                self->showPicture(url);
        },
        [](PictureChoiceButton *self, const QString &message) {
            // The circle keeps what it showed; choosing again is the way to retry.
            SnackBar::show(self, QStringLiteral("The picture was not stored: ") + message, 6000, palette::errorRed());
        });
}

void PictureChoiceButton::showPicture(const QString &url)
{
    m_pictureUrl = url;
    m_picture->setUrl(url);
    setAccessibleName(QStringLiteral("Change the picture"));
    // Sent last, so that a listener already finds the new address and picture in the button.
    Q_EMIT pictureChanged(url);
}

void PictureChoiceButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // No layout manages the circle, so it has to follow the button's size here.
    m_picture->setGeometry(rect());
}

void PictureChoiceButton::paintEvent(QPaintEvent *)
{
    // The circle child draws everything, the focus ring included.
}

void PictureChoiceButton::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    m_picture->setRingColor(palette::standardBlue());
}

void PictureChoiceButton::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    m_picture->setRingColor(palette::darkBlue());
}

} // namespace vantora
