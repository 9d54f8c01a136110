#pragma once
// The busy mouse cursor for as long as the object lives: every way out of a long operation, an
// exception included, gives the normal cursor back.

#include <QCursor>
#include <QGuiApplication>

namespace widgets {

class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace widgets
