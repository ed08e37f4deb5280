#pragma once

#include "const/form_card.h"
#include "core/model/teacher_model.h"


namespace vantora {

class CircularPicture;
class CustomButton;
class IconButton;

// One teacher of the teachers list: the picture and, one under the other, the first
// name, address, e-mail address and phone number; on the right the pencil that opens
// the edit form and "Delete".
class ManagingTeachersCard : public FormCard
{
    Q_OBJECT

public:
    explicit ManagingTeachersCard(const TeacherModel &teacher, QWidget *parent = nullptr);

    // The four texts in the order shown.
    static QStringList lines(const TeacherModel &teacher);
    QStringList lines() const { return m_lines; }

    CircularPicture *picture() const { return m_picture; }
    IconButton *editButton() const { return m_edit; }
    CustomButton *deleteButton() const { return m_delete; }

Q_SIGNALS:
    void editPressed();
    void deletePressed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;

    QStringList m_lines;
    CircularPicture *m_picture;
    IconButton *m_edit;
    CustomButton *m_delete;
};

} // namespace vantora
