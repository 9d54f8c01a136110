#include "GtaPostingRules.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowCache.h"
#include "host/FormatSettings.h"

#include <QCoreApplication>

namespace lots {

namespace {

// The receipt date as it stands now. Read by the row's own receipt: an order may hold several
// receipts, and the check below must compare with the date of the receipt the GTA came with.
const QString kDataRecebimento = QStringLiteral(R"(SELECT R.DATA_EMISSAO DATA_RECEBIMENTO
  FROM TAVRO_PEC.RECEBIMENTO_GADO R
 WHERE R.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO)");

const QString kMark = QStringLiteral("FLAG");

QString tr(const char* text) { return QCoreApplication::translate("lots::TF_LotesRastreadosD7", text); }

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

GtaPostingRules::Refusal refuse(widgets::MsgIcon icon, const QString& text, const char* focus = "")
{
    return {icon, text, QString::fromLatin1(focus)};
}

} // namespace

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
    out.onlyMark = !isNew && !changedBesidesMark(gta);

    if (!out.onlyMark) {
        // an empty bracket total counts as none
        if (integerOf(gta, "TOTAL_FEMEA") + integerOf(gta, "TOTAL_MACHO") != integerOf(gta, "TOTAL_RECEBIDO")) {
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

    QVariant receipt = valueOf(gta, "ID_RECEBIMENTO_GADO");
    if (receipt.isNull())
        receipt = valueOf(gta, "RECEBIMENTO"); // a receipt row without a GTA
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
    const QVariant recebimento = valueOf(gta, "DATA_RECEBIMENTO");
    if (before(validade, recebimento)) {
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
