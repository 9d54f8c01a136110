#pragma once
// What a browse screen needs from the filter builder: its criteria rows, the call that lets the
// user build a filter for the screen's query, and whether the user confirmed it. The search layer
// implements the dialog and registers a factory for it at start-up; without one, the screens'
// filter button says that the filter is not available.

#include <functional>
#include <memory>

class QWidget;

namespace db {
class Query;
}

namespace framework {

class FilterDialog {
public:
    virtual ~FilterDialog() = default;

    // The criteria rows (conector, campo, operador, valor1, valor2): an in-memory row set that the
    // screen fills before Filtro and reads back after a confirmed one.
    virtual db::Query& Q_Criterio() = 0;
    // Shows the dialog modally for the screen's query; on confirmation the dialog rewrites the
    // query's filter and reopens it.
    virtual void Filtro(db::Query& table) = 0;
    // Whether the user confirmed the last Filtro.
    virtual bool OK() const = 0;

    // A new dialog owned by owner (a widget parent, or the caller through the pointer).
    using Factory = std::function<std::unique_ptr<FilterDialog>(QWidget* owner)>;
    static void setFactory(Factory factory);
    static bool isAvailable();
    // nullptr when no factory is registered.
    static std::unique_ptr<FilterDialog> create(QWidget* owner);
};

} // namespace framework
