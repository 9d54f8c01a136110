/*
 * Installs the factories through which the browse listing and the error dialog obtain the classes
 * this layer implements.
 */
#include "PrintingHooks.h"

#include "GridListing.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "host/TF_Erro.h"

namespace printing {

void registerPrintingHooks()
{
    framework::ListingReport::setFactory([] { return std::make_unique<GridListing>(); });
    host::TF_Erro::setInconsistencyDialogFactory(TF_ProcessarContabilizacaoInconsistencia::factory());
}

} // namespace printing
