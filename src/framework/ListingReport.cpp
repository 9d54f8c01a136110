/*
 * Keeps the one registered report factory in a function-local static; an empty one means
 * unavailable, and create() then returns null.
 */
#include "ListingReport.h"

namespace framework {

namespace {

ListingReport::Factory& factory()
{
    static ListingReport::Factory f;
    return f;
}

} // namespace

void ListingReport::setFactory(Factory f) { factory() = std::move(f); }

bool ListingReport::isAvailable() { return bool(factory()); }

std::unique_ptr<ListingReport> ListingReport::create() { return factory() ? factory()() : nullptr; }

} // namespace framework
