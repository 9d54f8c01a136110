#pragma once
// The list of accounting inconsistencies that the error dialog shows when an operation failed in
// the host's accounting integration. The dialog itself belongs to the printing layer, which
// registers how to make one (TF_Erro::setInconsistencyDialogFactory); the error dialog only
// reopens its query and shows it when the query has rows.

#include <functional>
#include <memory>

namespace db {
class Query;
}

namespace host {

class AccountingInconsistencyDialog {
public:
    virtual ~AccountingInconsistencyDialog() = default;

    // The query of the recorded inconsistencies.
    virtual db::Query& inconsistencies() = 0;
    // Shows the dialog modally; returns when the user closes it.
    virtual void showModal() = 0;
};

using AccountingInconsistencyDialogFactory = std::function<std::unique_ptr<AccountingInconsistencyDialog>()>;

} // namespace host
