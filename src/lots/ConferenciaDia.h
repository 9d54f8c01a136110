#pragma once
// Heads declared on a permit against the DIAs read for it, bracket by bracket: the permit's head
// count of each sex and age bracket of its model beside the DIAs that fall in the same bracket (the
// sex of the DIA, its age in months, or from its birth date on the permit's issue date), and the
// DIAs that fall in no bracket (no sex, no age, or born after the permit). One statement gives the
// figures of one permit (the D.I.A. page) or of every permit of a slaughter date (the day's
// reconciliation report), so that both show the same numbers.

#include <QString>

namespace lots {

namespace conferencia {

// Rows: ID_GTA, NUMERO_GTA, MODELO, FECHADO, FAIXA, SEXO, CABECAS, DIAS, DESCLASSIFICADOS, NUMERO_DIA,
// SEM_FAIXA (why a DIA is in no bracket: "S" no sex, "I" no age, "N" born after the permit), then per permit TOTAL_CABECAS, TOTAL_DIAS, TOTAL_DESCLASSIFICADOS and DIFERE (1 when a bracket's
// DIAs differ from its heads or a DIA falls in no bracket). A bracket row has FAIXA and NUMERO_DIA
// null; a DIA in no bracket has FAIXA null, CABECAS 0, DIAS 1 and its number. Permits with
// differences come first, then by number; within one, the brackets in order, males first, and
// the DIAs in no bracket last.
//
// Of one permit, :GTA.
const QString& daGta();
// Of the permits of the receipts whose order has a slaughter lot on :DATA, of company :EMPRESA.
const QString& doDia();

// The caption of a bracket of a permit model ("072006" or "011995"); bracket 5 of the JUL/2006
// model, which it does not show, is "Faixa 5".
QString descricaoFaixa(const QString& modelo, int faixa);
// Why a DIA falls in no bracket, from SEM_FAIXA.
QString motivoSemFaixa(const QString& codigo);

// How a count compares with its heads: the colours of the count beside the footer.
enum class Situacao { Menor, Igual, Maior };
inline Situacao situacao(qint64 dias, qint64 cabecas)
{
    return dias < cabecas ? Situacao::Menor : dias == cabecas ? Situacao::Igual : Situacao::Maior;
}
// Style sheet of a count in that situation (empty for fewer, green for equal, red for more).
QString estilo(Situacao s);

} // namespace conferencia

} // namespace lots
