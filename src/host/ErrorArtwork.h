#pragma once
// The pictures of the error dialog, drawn here rather than shipped as files: the background that
// fills the dialog and the warning icon above the message.

#include <QPixmap>
#include <QSize>

namespace host {

class ErrorArtwork {
public:
    static QPixmap background(const QSize& size);
    static QPixmap icon(const QSize& size);
};

} // namespace host
