#include "GtaPostingRules.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowCache.h"
#include "host/FormatSettings.h"

#include <QCoreApplication>

#include <cmath>

namespace lots {

namespace {

// The receipt date as it stands now. Read by the row's own receipt: an order may hold several
// receipts, and the check below must compare with the date of the receipt the GTA came with.
const QString kDataRecebimento = QStringLiteral(R"(SELECT R.DATA_EMISSAO DATA_RECEBIMENTO
  FROM TAVRO_PEC.RECEBIMENTO_GADO R
 WHERE R.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO)");

// The heads of the receipt that went to one slaughter lot: what a GTA of that lot covers.
const QString kCabecasDoLote = QStringLiteral(R"(SELECT /*PRG# 7386*/
       SUM(NVL(LAC.QUANTIDADE, 0)) - SUM(NVL(LAC.QUANTIDADE_EMERGENCIA, 0)) TOTAL_ANIMAIS
  FROM TAVRO_PEC.ITEM_RECEBIMENTO_GADO IRG
  JOIN TAVRO_PEC.LOTE_ABATE_CURRAL LAC ON LAC.ID_ITEM_RECEBIMENTO_GADO = IRG.ID_ITEM_RECEBIMENTO_GADO
 WHERE IRG.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO
   AND LAC.ID_LOTE_ABATE = :ID_LOTE_ABATE)");

const QString kMark = QStringLiteral("FLAG");

// the messages belong to the posting rules, wherever the refusal is shown
QString tr(const char* text) { return QCoreApplication::translate("lots::GtaPostingRules", text); }

QVariant valueOf(const db::Query& q, const char* name)
{
    const db::Field* f = q.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

qint64 integerOf(const db::Query& q, const char* name)
{
    const db::Field* f = q.findField(QString::fromLatin1(name));
    return f ? f->asInteger() : 0;
}

bool isNull(const db::Query& q, const char* name) { return valueOf(q, name).isNull(); }

void setValue(db::Query& q, const char* name, const QVariant& v) { q.fieldByName(QString::fromLatin1(name))->setValue(v); }

// A null date comes before any real date; two nulls are not in order.
bool before(const QVariant& a, const QVariant& b)
{
    if (b.isNull())
        return false;
    if (a.isNull())
        return true;
    return a.toDateTime() < b.toDateTime();
}

// The same, by the day alone: a date on the other's day, at whatever time, is not before it.
bool dayBefore(const QVariant& a, const QVariant& b)
{
    if (b.isNull())
        return false;
    if (a.isNull())
        return true;
    return a.toDateTime().date() < b.toDateTime().date();
}

// The receipt the row belongs to: the GTA's own, or the receipt of a row without a GTA.
QVariant receiptOf(const db::Query& gta)
{
    const QVariant receipt = valueOf(gta, "ID_RECEBIMENTO_GADO");
    return receipt.isNull() ? valueOf(gta, "RECEBIMENTO") : receipt;
}

// The heads the permit must declare: those of its slaughter lot where the company keeps one GTA
// per lot, else the receipt's.
qint64 headsToDeclare(const db::Query& gta, db::Connection& database, int cadastrarGtaLoteAbate)
{
    const QVariant lote = valueOf(gta, "ID_LOTE_ABATE");
    const QVariant receipt = receiptOf(gta);
    if (cadastrarGtaLoteAbate != 1 || lote.isNull() || receipt.isNull())
        return integerOf(gta, "TOTAL_RECEBIDO");
    const db::ResultSet r = database.query(kCabecasDoLote, db::Params()
                                                               .setInteger(QStringLiteral("ID_RECEBIMENTO_GADO"),
                                                                           receipt.toLongLong())
                                                               .setInteger(QStringLiteral("ID_LOTE_ABATE"),
                                                                           lote.toLongLong()));
    // no allocation of the receipt in that lot: no head to declare
    return r.isEmpty() ? 0 : std::llround(r.value(0, QStringLiteral("TOTAL_ANIMAIS")).toDouble());
}

GtaPostingRules::Refusal refuse(widgets::MsgIcon icon, const QString& text, const char* focus = "")
{
    return {icon, text, QString::fromLatin1(focus)};
}

} // namespace

bool GtaPostingRules::markChanged(const db::Query& gta)
{
    const db::Field* f = gta.findField(kMark);
    return f && !db::sameValue(f->value(), f->oldValue(), f->type());
}

bool GtaPostingRules::changedBesidesMark(const db::Query& gta)
{
    for (int i = 0; i < gta.fieldCount(); ++i) {
        const db::Field* f = gta.field(i);
        if (f->name().compare(kMark, Qt::CaseInsensitive) == 0)
            continue;
        if (!db::sameValue(f->value(), f->oldValue(), f->type()))
            return true;
    }
    return false;
}

GtaPostingRules::Outcome GtaPostingRules::check(db::Query& gta, db::Connection& database, int cadastrarGtaLoteAbate)
{
    using widgets::MsgIcon;
    Outcome out;
    const bool isNew = gta.state() == db::Query::State::Insert;
    // Steps 2 to 4 look at what the user typed: a post of the mark alone, or of nothing, skips them.
    const bool typed = isNew || changedBesidesMark(gta);
    out.onlyMark = !typed && markChanged(gta);

    if (typed) {
        // an empty bracket total counts as none
        if (integerOf(gta, "TOTAL_FEMEA") + integerOf(gta, "TOTAL_MACHO")
            != headsToDeclare(gta, database, cadastrarGtaLoteAbate)) {
            out.refusal = refuse(MsgIcon::Information,
                                 tr("A somatória da quantidade de Machos e Fêmeas está diferente do Total Recebido! "));
            return out;
        }
        if (integerOf(gta, "OUTRO") == 1 && isNull(gta, "OUTRO_DESCRICAO")) {
            out.refusal = refuse(MsgIcon::Information, tr("É necessário informar o atestado de exame! "),
                                 "DBEditOUTRO_DESCRICAO");
            return out;
        }
        if (integerOf(gta, "OUTRO") == 0 && !isNull(gta, "OUTRO_DESCRICAO"))
            setValue(gta, "OUTRO", 1);
        if (integerOf(gta, "VACINA_OUTRA") == 1 && isNull(gta, "VACINA_OUTRA_DESCRICAO")) {
            out.refusal = refuse(MsgIcon::Information, tr("É necessário informar qual a vacinação realizada! "),
                                 "DBEditVACINA_OUTRA_DESCRICAO");
            return out;
        }
        if (integerOf(gta, "VACINA_OUTRA") == 0 && !isNull(gta, "VACINA_OUTRA_DESCRICAO"))
            setValue(gta, "VACINA_OUTRA", 1);
    }

    if (integerOf(gta, "DESCLASSIFICADO") == 1)
        setValue(gta, "JUSTIFICATIVA", valueOf(gta, "DESCRICAO_MOTIVO"));

    const QVariant receipt = receiptOf(gta);
    if (!receipt.isNull()) {
        const db::ResultSet r =
            database.query(kDataRecebimento, db::Params().setInteger(QStringLiteral("ID_RECEBIMENTO_GADO"),
                                                                     receipt.toLongLong()));
        if (!r.isEmpty())
            setValue(gta, "DATA_RECEBIMENTO", r.value(0, QStringLiteral("DATA_RECEBIMENTO")));
    }

    const QVariant validade = valueOf(gta, "DATA_VALIDADE");
    if (before(validade, valueOf(gta, "DATA_EMISSAO"))) {
        out.refusal = refuse(MsgIcon::Warning, tr("Data de validade não pode ser menor que data de emissão !"),
                             "cxDBDataValidade");
        return out;
    }
    // the receipt's date holds the hour the cattle came in; a permit valid on that day is valid
    const QVariant recebimento = valueOf(gta, "DATA_RECEBIMENTO");
    if (dayBefore(validade, recebimento)) {
        out.refusal = refuse(MsgIcon::Warning,
                             tr("Data de validade não pode ser menor que data de recebimento! ")
                                 + host::FormatSettings::dateToText(recebimento.toDateTime().date())
                                 + QLatin1Char('.'),
                             "cxDBDataValidade");
        return out;
    }
    if (isNew && before(validade, valueOf(gta, "DATA"))) {
        out.refusal = refuse(MsgIcon::Warning, tr("Atenção! GTA Vencida! Verifique o campo Data Validade"),
                             "cxDBDataValidade");
        return out;
    }

    if (cadastrarGtaLoteAbate == 0 && !isNull(gta, "ID_LOTE_ABATE"))
        setValue(gta, "ID_LOTE_ABATE", QVariant());
    return out;
}

} // namespace lots
