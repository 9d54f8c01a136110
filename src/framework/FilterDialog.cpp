/*
 * Keeps the one registered factory in a function-local static, built at first use, so registration
 * does not depend on static initialisation order.
 */
#include "FilterDialog.h"

namespace framework {

namespace {

FilterDialog::Factory& factory()
{
    static FilterDialog::Factory f;
    return f;
}

} // namespace

void FilterDialog::setFactory(Factory f) { factory() = std::move(f); }

bool FilterDialog::isAvailable() { return bool(factory()); }

std::unique_ptr<FilterDialog> FilterDialog::create(QWidget* owner)
{
    return factory() ? factory()(owner) : nullptr;
}

} // namespace framework
