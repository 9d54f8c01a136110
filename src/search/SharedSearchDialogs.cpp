#include "SharedSearchDialogs.h"

#include "TF_FiltroGlobal2.h"
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"

#include "framework/TF_EntryGrid5.h"

#include <memory>

namespace search {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// The module owns the shared dialogs; the globals only designate them.
struct Owned {
    std::unique_ptr<TF_PesquisaGlobal> pesquisaGlobal;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal5> pesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5Report> pesquisaGlobal5Report;
};

Owned& owned()
{
    static Owned o;
    return o;
}

template <class T>
void create(std::unique_ptr<T>& holder, T*& global, db::Connection* database)
{
    if (holder)
        return;
    holder = std::make_unique<T>(database);
    global = holder.get();
}

template <class T>
void release(std::unique_ptr<T>& holder, T*& global)
{
    global = nullptr;
    holder.reset();
}

} // namespace

void createSharedSearchDialogs(db::Connection* database)
{
    Owned& o = owned();
    create(o.pesquisaGlobal, F_PesquisaGlobal, database);
    create(o.pesquisaGlobal2, F_PesquisaGlobal2, database);
    create(o.pesquisaGlobal5, F_PesquisaGlobal5, database);
    create(o.pesquisaGlobal5Report, F_PesquisaGlobal5Report, database);
}

void setSharedSearchDatabase(db::Connection* database)
{
    Owned& o = owned();
    if (o.pesquisaGlobal)
        o.pesquisaGlobal->setDatabase(database);
    if (o.pesquisaGlobal2)
        o.pesquisaGlobal2->setDatabase(database);
    if (o.pesquisaGlobal5)
        o.pesquisaGlobal5->setDatabase(database);
    if (o.pesquisaGlobal5Report)
        o.pesquisaGlobal5Report->setDatabase(database);
}

void releaseSharedSearchDialogs()
{
    Owned& o = owned();
    release(o.pesquisaGlobal, F_PesquisaGlobal);
    release(o.pesquisaGlobal2, F_PesquisaGlobal2);
    release(o.pesquisaGlobal5, F_PesquisaGlobal5);
    release(o.pesquisaGlobal5Report, F_PesquisaGlobal5Report);
}

void registerFilterDialog(db::Connection* fallback)
{
    framework::FilterDialog::setFactory([fallback](QWidget* owner) -> std::unique_ptr<framework::FilterDialog> {
        db::Connection* database = fallback;
        if (const auto* screen = qobject_cast<const framework::TF_EntryGrid5*>(owner))
            database = screen->database();
        return std::make_unique<TF_FiltroGlobal2>(database, owner);
    });
}

} // namespace search
