#pragma once
// What the printing layer offers the layers below it: the listing of the browse screens' print
// button and the accounting inconsistency list of the error dialog. The module registers them once
// at start-up.

namespace printing {

void registerPrintingHooks();

} // namespace printing
