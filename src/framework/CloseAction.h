#pragma once
// What closing a base screen comes to, as its FormClose handler leaves it: the screen goes (it is
// hidden, and its owner may reuse it) or it stays open.

namespace framework {

enum class CloseAction { Hide, None };

} // namespace framework
