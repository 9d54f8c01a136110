/*
 * Creates, refills and queries two small tables, so that widget tests start from the same known
 * data. createTables runs once per database, as a second run would meet existing tables; fill can
 * run before every test, since it empties both tables and inserts their rows again. rowQuery and
 * listQuery build the queries that controls bind to and hand them to the parent passed in. Tests
 * address the data by position as well as by key, so a change to a value or to the sort order
 * changes what they expect.
 */
#pragma once
// The small tables the widget tests bind their controls to, on either backend: TW_ROW with one
// column of every kind a screen binds (text, whole number, money, date, 1/0 flag, "R"/"NR", a
// species code, a long text, a key into TW_LISTA), and TW_LISTA for lookup lists.

#include "TestDb.h"

#include "db/Query.h"
#include "db/UpdateSql.h"

#include <QLocale>

namespace widgetrows {

inline void createTables(db::Connection& c)
{
    // The column names are the same on both backends while the types differ: DATA is a DATE in
    // SQLite and a TIMESTAMP(0) in PostgreSQL, and FLAG an INTEGER or a SMALLINT.
    const bool sqlite = TestDb::backend() == QLatin1String("sqlite");
    c.executeNative(sqlite ? QStringLiteral("CREATE TABLE TW_LISTA (ID INTEGER PRIMARY KEY, DESCRICAO VARCHAR(40))")
                           : QStringLiteral("CREATE TABLE TW_LISTA (ID BIGINT PRIMARY KEY, DESCRICAO VARCHAR(40))"));
    c.executeNative(sqlite ? QStringLiteral("CREATE TABLE TW_ROW (ID INTEGER PRIMARY KEY, NOME VARCHAR(40),"
                                            " QTDE INTEGER, VALOR NUMERIC(15,2), DATA DATE, FLAG INTEGER,"
                                            " RASTREADO VARCHAR(2), ESPECIE VARCHAR(1), OBS VARCHAR(400),"
                                            " LISTA_ID INTEGER)")
                           : QStringLiteral("CREATE TABLE TW_ROW (ID BIGINT PRIMARY KEY, NOME VARCHAR(40),"
                                            " QTDE INTEGER, VALOR NUMERIC(15,2), DATA TIMESTAMP(0), FLAG SMALLINT,"
                                            " RASTREADO VARCHAR(2), ESPECIE VARCHAR(1), OBS VARCHAR(400),"
                                            " LISTA_ID BIGINT)"));
}

// An empty QVariant or a null data pointer stands for SQL NULL. The char pointers refer to string
// literals, so a Row owns none of these texts.
struct Row {
    qint64 id;
    const char* nome;
    QVariant qtde;
    QVariant valor;
    const char* data; // ISO, or nullptr
    qint64 flag;
    const char* rastreado;
    const char* especie;
    const char* obs;
    QVariant listaId;
};

// The rows every test starts from, by ID.
inline QList<Row> rows()
{
    // Sorted by ID, the position is the ID less one: position 2 is "Gama", which has no QTDE, DATA
    // or LISTA_ID. VALOR is null in "Beta" alone.
    return {
        {1, "Alfa", 10, 1234.5, "2024-03-01 00:00:00", 0, "R", "B", "Primeira linha\nsegunda linha", 20},
        {2, "Beta", 20, QVariant(), "2024-03-02 00:00:00", 1, "NR", "S", "", 10},
        {3, "Gama", QVariant(), 0.25, nullptr, 0, "NR", "B", "Lote 3, lote 4, lote 5, lote 6", QVariant()},
        {4, "Delta", 5, 99.0, "2023-12-31 00:00:00", 1, "R", "O", "", 30},
    };
}

inline void fill(db::Connection& c)
{
    c.execute(QStringLiteral("DELETE FROM TW_ROW"));
    c.execute(QStringLiteral("DELETE FROM TW_LISTA"));
    // By key the entries run 10, 20, 30, but by description dez, trinta, vinte, that is 10, 30,
    // 20. Key order and list position therefore differ, and a control that confuses them is
    // noticed.
    const QString lista = QStringLiteral("INSERT INTO TW_LISTA (ID, DESCRICAO) VALUES (:ID, :DESCRICAO)");
    c.execute(lista, db::Params().setInteger("ID", 10).setText("DESCRICAO", "Lote dez"));
    c.execute(lista, db::Params().setInteger("ID", 20).setText("DESCRICAO", "Lote vinte"));
    c.execute(lista, db::Params().setInteger("ID", 30).setText("DESCRICAO", "Lote trinta"));
    const QString ins = QStringLiteral(
        "INSERT INTO TW_ROW (ID, NOME, QTDE, VALOR, DATA, FLAG, RASTREADO, ESPECIE, OBS, LISTA_ID)"
        " VALUES (:ID, :NOME, :QTDE, :VALOR, :DATA, :FLAG, :RASTREADO, :ESPECIE, :OBS, :LISTA_ID)");
    for (const Row& r : rows()) {
        db::Params p;
        p.setInteger("ID", r.id).setText("NOME", QString::fromUtf8(r.nome)).setInteger("FLAG", r.flag)
            .setText("RASTREADO", QString::fromUtf8(r.rastreado)).setText("ESPECIE", QString::fromUtf8(r.especie))
            .setText("OBS", QString::fromUtf8(r.obs));
        // Null takes a branch of its own because toLongLong() of an empty QVariant is 0: "Gama"
        // would be stored with a quantity of zero instead of none.
        if (r.qtde.isNull())
            p.setNull("QTDE", db::ParamType::Integer);
        else
            p.setInteger("QTDE", r.qtde.toLongLong());
        if (r.valor.isNull())
            p.setNull("VALOR", db::ParamType::Float);
        else
            p.setFloat("VALOR", r.valor.toDouble());
        // The texts in rows() are in ISO form and are parsed before binding, so the parameter is a
        // date and time on both backends.
        if (r.data)
            p.setDateTime("DATA", db::parseIsoDateTime(QString::fromLatin1(r.data)));
        else
            p.setNull("DATA", db::ParamType::DateTime);
        if (r.listaId.isNull())
            p.setNull("LISTA_ID", db::ParamType::Integer);
        else
            p.setInteger("LISTA_ID", r.listaId.toLongLong());
        c.execute(ins, p);
    }
}

// The rows of TW_ROW by ID, with cached updates and the statements that write them.
inline db::Query* rowQuery(db::Connection& c, QObject* parent)
{
    auto* q = new db::Query(&c, parent);
    q->setSql(QStringList{QStringLiteral("select ID, NOME, QTDE, VALOR, DATA, FLAG, RASTREADO, ESPECIE, OBS,"
                                         " LISTA_ID"),
                          QStringLiteral("  from TW_ROW"), QStringLiteral(" order by ID")});
    // Editing depends on this setting: the test of a read-only query switches it off again and
    // expects keys to change nothing.
    q->setCachedUpdates(true);
    // The statements stand in the order update, insert, delete. Update and delete find their row
    // through :OLD_ID, and the update leaves ID out of its SET list.
    q->setUpdateObject(new db::UpdateSql(
        {QStringLiteral("UPDATE TW_ROW SET NOME = :NOME, QTDE = :QTDE, VALOR = :VALOR, DATA = :DATA,"
                        " FLAG = :FLAG, RASTREADO = :RASTREADO, ESPECIE = :ESPECIE, OBS = :OBS,"
                        " LISTA_ID = :LISTA_ID WHERE ID = :OLD_ID")},
        {QStringLiteral("INSERT INTO TW_ROW (ID, NOME, QTDE, VALOR, DATA, FLAG, RASTREADO, ESPECIE, OBS,"
                        " LISTA_ID) VALUES (:ID, :NOME, :QTDE, :VALOR, :DATA, :FLAG, :RASTREADO, :ESPECIE,"
                        " :OBS, :LISTA_ID)")},
        {QStringLiteral("DELETE FROM TW_ROW WHERE ID = :OLD_ID")}, q));
    return q;
}

inline db::Query* listQuery(db::Connection& c, QObject* parent)
{
    auto* q = new db::Query(&c, parent);
    // The sort by description fixes the positions that the lookup tests expect: 10 at 0, 30 at 1
    // and 20 at 2. No update object is set, as this query serves for choosing only.
    q->setSql(QStringLiteral("select ID, DESCRICAO from TW_LISTA order by DESCRICAO"));
    return q;
}

} // namespace widgetrows
