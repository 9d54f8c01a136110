#pragma once
// A pre-summary's text as the converter writes it, for the benchmarks: a heading every 40 animals,
// then one DIA line per animal (numbers 076000000000001 on, ages of 12 to 31 months that agree with
// their birth dates on the given day, both sexes).

#include <QDate>
#include <QLatin1Char>
#include <QStringList>

namespace bench {

inline QString preSumarioNumero(int i) { return QStringLiteral("076%1").arg(i, 12, 10, QLatin1Char('0')); }

inline QStringList preSumario(int linhas, const QDate& dia)
{
    QStringList out;
    for (int i = 1; i <= linhas; ++i) {
        if (i % 40 == 1)
            out << QStringLiteral("PRÉ-SUMÁRIO   Página %1").arg(i / 40 + 1) << QString();
        out << QStringLiteral("%1  %2    %3   %4  SISBOV-0001")
                   .arg(preSumarioNumero(i), -15)
                   .arg(12 + i % 20, 2)
                   .arg(i % 2 ? QLatin1Char('M') : QLatin1Char('F'))
                   .arg(dia.addMonths(-(12 + i % 20)).addDays(-(i % 28)).toString(QStringLiteral("dd/MM/yy")));
    }
    return out;
}

} // namespace bench
