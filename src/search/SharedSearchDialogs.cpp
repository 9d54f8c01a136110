/*
 * Holds one instance of each shared search dialog and gives the matching global a maker that
 * builds it on demand. createSharedSearchDialogs() installs the makers, setSharedSearchDatabase()
 * updates both the stored connection and the dialogs already built, and
 * releaseSharedSearchDialogs() undoes it all. The filter dialog stands apart: its factory builds a
 * new one for each request.
 */
#include "SharedSearchDialogs.h"

#include "TF_FiltroGlobal2.h"
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"

#include "framework/TF_EntryGrid5.h"

#include <memory>

namespace search {

// constinit: start-up readies them from the library's load-time function, which runs before this
// file's dynamic initialisers would
constinit widgets::MadeOnFirstUse<TF_PesquisaGlobal> F_PesquisaGlobal;
constinit widgets::MadeOnFirstUse<TF_PesquisaGlobal2> F_PesquisaGlobal2;
constinit widgets::MadeOnFirstUse<TF_PesquisaGlobal5> F_PesquisaGlobal5;
constinit widgets::MadeOnFirstUse<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

// The module owns the shared dialogs; the globals only designate them.
struct Owned {
    std::unique_ptr<TF_PesquisaGlobal> pesquisaGlobal;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5Report> pesquisaGlobal5Report;
    // the connection of the dialogs made from now on
    db::Connection* database = nullptr;
};

// Built on the first call, so it can be used at load time whatever the order in which static
// objects are initialised.
Owned& owned()
{
    static Owned o;
    return o;
}

template <class T>
void ready(std::unique_ptr<T>& holder, widgets::MadeOnFirstUse<T>& global)
{
    // The maker reads the connection when it runs, not when it is installed, so a dialog first
    // reached after setSharedSearchDatabase() gets the new one. Capturing holder by reference is
    // sound because it lives in the static Owned.
    global.setMaker([&holder]() -> T* {
        if (!holder)
            holder = std::make_unique<T>(owned().database);
        return holder.get();
    });
}

template <class T>
void setDatabase(const std::unique_ptr<T>& holder, db::Connection* database)
{
    // The holder is tested, not the global, since reaching the dialog through its global would
    // build it.
    if (holder)
        holder->setDatabase(database);
}

template <class T>
void release(std::unique_ptr<T>& holder, widgets::MadeOnFirstUse<T>& global)
{
    // The maker goes first, so nothing that runs during the dialog's destruction can build another
    // through the global.
    global.setMaker({});
    holder.reset();
}

} // namespace

void createSharedSearchDialogs(db::Connection* database)
{
    Owned& o = owned();
    // a connection handed over already is kept: start-up readies the globals without one
    if (database)
        o.database = database;
    // One global answers for all four, because they are readied and released together. On a
    // repeated call a new connection therefore reaches only dialogs not yet built;
    // setSharedSearchDatabase() also changes the existing ones.
    if (F_PesquisaGlobal.canMake())
        return;
    ready(o.pesquisaGlobal, F_PesquisaGlobal);
    ready(o.pesquisaGlobal2, F_PesquisaGlobal2);
    ready(o.pesquisaGlobal5, F_PesquisaGlobal5);
    ready(o.pesquisaGlobal5Report, F_PesquisaGlobal5Report);
}

void setSharedSearchDatabase(db::Connection* database)
{
    Owned& o = owned();
    o.database = database;
    setDatabase(o.pesquisaGlobal, database);
    setDatabase(o.pesquisaGlobal2, database);
    setDatabase(o.pesquisaGlobal5, database);
    setDatabase(o.pesquisaGlobal5Report, database);
}

void releaseSharedSearchDialogs()
{
    Owned& o = owned();
    release(o.pesquisaGlobal, F_PesquisaGlobal);
    release(o.pesquisaGlobal2, F_PesquisaGlobal2);
    release(o.pesquisaGlobal5, F_PesquisaGlobal5);
    release(o.pesquisaGlobal5Report, F_PesquisaGlobal5Report);
    // Makers installed after a release thus start without the old connection.
    o.database = nullptr;
}

void registerFilterDialog(db::Connection* fallback)
{
    // The factory keeps the fallback pointer, so that connection must outlive its use. A browse
    // screen's own connection replaces the fallback even when it is null.
    framework::FilterDialog::setFactory([fallback](QWidget* owner) -> std::unique_ptr<framework::FilterDialog> {
        db::Connection* database = fallback;
        if (const auto* screen = qobject_cast<const framework::TF_EntryGrid5*>(owner))
            database = screen->database();
        return std::make_unique<TF_FiltroGlobal2>(database, owner);
    });
}

} // namespace search
