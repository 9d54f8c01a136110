#pragma once
// What a browse screen needs from the printing layer to print its grid as a listing: build the
// report from the grid's columns and rows, set its title, preview it modally. The printing layer
// registers a factory at start-up; without one, the screens' print button says that printing is
// not available.

#include <QString>

#include <functional>
#include <memory>

namespace widgets {
class DBGrid;
}

namespace framework {

class ListingReport {
public:
    virtual ~ListingReport() = default;

    // Builds the report from the grid's shown columns and rows.
    virtual void CriaRelatorio(widgets::DBGrid& grid) = 0;
    // The title above the listing.
    virtual void setTitle(const QString& title) = 0;
    // Shows the report in the preview; returns when the user closes it.
    virtual void preview() = 0;

    using Factory = std::function<std::unique_ptr<ListingReport>()>;
    static void setFactory(Factory factory);
    static bool isAvailable();
    // nullptr when no factory is registered.
    static std::unique_ptr<ListingReport> create();
};

} // namespace framework
