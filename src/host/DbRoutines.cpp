/*
 * Runs its questions through local db::Query objects on Database1(), which throws when the data
 * module is absent. The two lookups share lookupStatement; BuscaValor binds its key through
 * textForm, as InsereClausulaIn does with its values, while BuscaRegistro binds the variant
 * itself. LogotipoEmpresa and MesesEntreDatas turn a failure into a fallback result, and
 * ProximoSequencial rewrites the message. InsereClausulaIn only adds, so a key reused for a new
 * selection has to be emptied with LimpaClausulaIn first.
 */
#include "DbRoutines.h"

#include "Globals.h"
#include "db/ConnectionProxy.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QRegularExpression>

namespace host {

namespace {

QString textForm(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar: // a byte is a number here, not a character
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3", not
        // "0.30000000000000004". QString::number ignores the locale, so the decimal separator is a
        // point.
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        // The database turns the text into a date by itself; ISO is the form both backends read
        // without a format of their own.
        return db::isoDateTime(v.typeId() == QMetaType::QDate ? db::midnightOf(v.toDate()) : v.toDateTime());
    default:
        return v.toString();
    }
}

db::ParamType paramTypeOf(db::FieldType t)
{
    switch (t) {
    case db::FieldType::Integer: return db::ParamType::Integer;
    case db::FieldType::Float: return db::ParamType::Float;
    case db::FieldType::DateTime: return db::ParamType::DateTime;
    case db::FieldType::Blob: return db::ParamType::Blob;
    case db::FieldType::Text: break;
    }
    return db::ParamType::Text;
}

QStringList lookupStatement(const QString& table, const QString& columns, const QString& keyColumn,
                            const QString& extra)
{
    QStringList sql{QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                    + keyColumn + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside extra from escaping the key test: "A = 1 OR B = 2" without
    // them would also match rows of other keys.
    if (!extra.isEmpty())
        sql << QStringLiteral("AND (") + extra + QStringLiteral(")");
    return sql;
}

} // namespace

// Rows become lines in n_value order: name "*BDE*USER NAME" with c_value "ANA" gives "USER
// NAME=ANA". The delete follows the complete read, so an exception while reading leaves the rows
// in place.
QString LeParametrosSessao()
{
    db::Query q(&Database1());
    q.setSql(QStringLiteral("select * from tavro.tavro_session where name like '*BDE*%' order by n_value"));
    q.open();
    QString text;
    db::Field* name = q.fieldByName(QStringLiteral("name"));
    db::Field* value = q.fieldByName(QStringLiteral("c_value"));
    for (q.first(); !q.eof(); q.next())
        text += name->asString().remove(QStringLiteral("*BDE*"), Qt::CaseSensitive) + QLatin1Char('=')
                + value->asString() + QLatin1Char('\n');
    q.close();
    q.setSql(QStringLiteral("delete tavro.tavro_session where name like '*BDE*%'"));
    q.execute();
    return text;
}

QDateTime DataServidor()
{
    db::Query q(&Database1());
    q.setSql(QStringLiteral("select sysdate \"Data\" from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("Data"))->asDateTime();
}

QString UsuarioBanco()
{
    db::Query q(&Database1());
    q.setSql(QStringLiteral("select user \"USER\" from dual"));
    q.open();
    return q.fieldByName(QStringLiteral("USER"))->asString();
}

QVariant EmpresaAtual()
{
    db::Query q(&Database1());
    q.setSql(QStringLiteral("select TAVRO.PKG_TAVRO.Get_Empresa EMPRESA from dual"));
    q.open();
    // a plain integer, the kind the selection list and the company lists take (company codes have
    // two digits)
    return QVariant(int(q.fieldByName(QStringLiteral("EMPRESA"))->asInteger()));
}

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q(&Database1());
    q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from TAVRO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.params().setFloat(QStringLiteral("empresa"), codigoEmpresa);
    q.open();
    return q.fieldByName(QStringLiteral("NOME"))->asString().toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        db::Query q(&Database1());
        // The company is picked inside the statement by the same package function that
        // EmpresaAtual calls, so no separate query is needed.
        q.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM TAVRO_FIS.EMPRESA"),
                             QStringLiteral(" WHERE CODIGO_EMPRESA = TAVRO.PKG_TAVRO.GET_EMPRESA")});
        q.open();
        if (q.isEmpty())
            return {};
        db::Field* logo = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo->isNull())
            return {};
        return QImage::fromData(logo->asBytes());
    } catch (...) {
        // a report without the logo is better than no report
        return {};
    }
}

// NEXTVAL consumes a number on every successful call, so a value fetched but not used leaves a
// gap.
double ProximoSequencial(const QString& sequenceName)
{
    const QString name = sequenceName.trimmed();
    try {
        // The name becomes statement text: only a sequence name may get there.
        static const QRegularExpression identifier(
            QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
        // Accepts a plain name or owner.name, so "TAVRO.SEQ_1" passes and "SEQ 1" does not. The
        // exception thrown here is caught below and gets the common message.
        if (!identifier.match(name).hasMatch())
            throw db::DbError(name);
        db::Query q(&Database1());
        q.setSql(QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat();
    } catch (...) {
        throw db::DbError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

QVariant BuscaValor(const QString& table, const QString& column, const QString& keyColumn, const QString& extra,
                    const QVariant& keyValue)
{
    db::Query q(&Database1());
    q.setSql(lookupStatement(table, column, keyColumn, extra));
    // The key is bound as text whatever its type: an int 7 is sent as "7".
    q.params().setText(QStringLiteral("1"), textForm(keyValue));
    q.open();
    if (q.isEmpty() || q.fieldCount() == 0)
        return {};
    return q.field(0)->value();
}

std::unique_ptr<db::Params> BuscaRegistro(const QString& table, const QString& columns, const QString& keyColumn,
                                          const QVariant& keyValue, const QString& extra)
{
    db::Query q(&Database1());
    q.setSql(lookupStatement(table, columns, keyColumn, extra));
    q.params().setValue(QStringLiteral("1"), keyValue);
    q.open();
    if (q.isEmpty())
        return nullptr;
    auto row = std::make_unique<db::Params>();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field* f = q.field(i);
        db::Param& p = (*row)[f->name()];
        // The type describes the column, but the value stored next is text, so a caller that needs
        // a number or a date has to convert it.
        p.type = paramTypeOf(f->type());
        p.value = f->asString();
    }
    return row;
}

void LimpaClausulaIn(int chave)
{
    db::Query q(&Database1());
    q.setSql(QStringLiteral("DELETE TAVRO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.params().setInteger(QStringLiteral("Chave"), chave);
    q.execute();
}

void InsereClausulaIn(int chave, const QVariant& value)
{
    QString column;
    // A null variant can still carry a type, so it is sent to the default branch explicitly. A
    // type added here needs a suitable form in textForm too.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        // The column text also closes the list opened in the INSERT: for an int 7 the statement
        // reads "( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )", with DADOS bound as "7".
        column = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        column = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
        column = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw db::DbError(QStringLiteral("Tipo de dado inválido!"));
    }
    db::Query q(&Database1());
    q.setSql(QStringList{QStringLiteral("INSERT INTO TAVRO.CLAUSULA_IN ( CHAVE , "), column,
                         QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q.params().setInteger(QStringLiteral("CHAVE"), chave);
    q.params().setText(QStringLiteral("DADOS"), textForm(value));
    q.execute();
}

int MesesEntreDatas(const QDate& dataBase, const QDate& dataNascimento)
{
    try {
        db::Query q(&Database1());
        // months_between is positive when its first date is the later one, and TRUNC drops the
        // part month: 15 March against 20 January gives about 1.84, hence 1. Swapped dates give a
        // negative count.
        q.setSql(QStringLiteral("SELECT TRUNC(months_between(:DATABASE, :DATA_NASCIMENTO)) MESES FROM DUAL"));
        q.params().setDateTime(QStringLiteral("DATABASE"), QDateTime(dataBase, QTime(0, 0)));
        q.params().setDateTime(QStringLiteral("DATA_NASCIMENTO"), QDateTime(dataNascimento, QTime(0, 0)));
        q.open();
        return int(q.fieldByName(QStringLiteral("MESES"))->asInteger());
    } catch (...) {
        // A caller cannot tell this 0 from an age under one month.
        return 0;
    }
}

} // namespace host
