#pragma once

#include <QFile>

namespace vantora {

// Opens a local file chosen for upload; throws BackendError naming it when it does not
// exist or cannot be read.
void openUploadFile(QFile &source);
// Its whole content; throws BackendError when it is larger than maxBytes.
QByteArray readUploadFile(const QString &localFile, qint64 maxBytes);

} // namespace vantora
