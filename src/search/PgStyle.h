#pragma once
// How a search dialog shows itself: the grid alone, or with the word-search panel above it.

namespace search {

enum pgStyle { pgSingle, pgWordSearch };

} // namespace search
