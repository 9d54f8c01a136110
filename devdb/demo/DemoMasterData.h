#pragma once
// The master data of the demo plant: states, cities and postal codes, the companies with logos,
// parameters and user permissions, production lines, ranchers and their farms, destinations with
// their results per reason, reasons, breeds and age classes. Keeps what the cattle traffic needs
// to refer to.

#include "BatchWriter.h"
#include "DemoCatalog.h"
#include "DemoRandom.h"
#include "DemoTables.h"

#include <QHash>

namespace devdb {

class DemoMasterData {
public:
    struct Farm {
        qint64 id;
        qint64 owner;
        int ibge;          // the farm's state code
        QString uf;
        QString establishment; // CODIGO_ESTAB_ORIGEM
        QString brand;         // MARCA_REBANHO
    };

    DemoMasterData(BatchWriter& writer, const DemoTables& tables, DemoRandom& random);

    // Writes the master rows; size scales the number of farms and ranchers. demoUser is given the
    // first two companies (the third stays hidden from that user).
    void write(int size, const QString& demoUser);

    const QList<catalog::Company>& companies() const { return m_companies; }
    QList<qint64> lines(int company) const { return m_lines.value(company); }
    const QList<Farm>& farms() const { return m_farms; }
    // Producers that own no farm of their own here (buyers, partners, tenants).
    const QList<qint64>& otherProducers() const { return m_others; }
    const QList<qint64>& tracedDestinations() const { return m_traced; }
    const QList<qint64>& untracedDestinations() const { return m_untraced; }
    // Reasons offered at the pen (visible and active).
    const QStringList& offeredReasons() const { return m_offered; }
    QString reasonDescription(const QString& sigla) const { return m_descriptions.value(sigla); }
    // The result a destination records for a reason that disqualifies there; "EX" otherwise.
    QString result(qint64 destination, const QString& sigla) const;
    int breedCount() const { return m_breeds; }
    int ageClassCount() const { return m_ageClasses; }

private:
    void writeGeography(QHash<QString, QStringList>& cepsByUf, QHash<QString, int>& ibgeByUf);
    void writeCompanies(const QString& demoUser);
    void writePeopleAndFarms(int size, const QHash<QString, QStringList>& cepsByUf,
                             const QHash<QString, int>& ibgeByUf);
    void writeCatalogues();

    BatchWriter& m_w;
    const DemoTables& m_t;
    DemoRandom& m_rnd;

    QList<catalog::Company> m_companies;
    QHash<int, QList<qint64>> m_lines;
    QList<Farm> m_farms;
    QList<qint64> m_others;
    QList<qint64> m_traced, m_untraced;
    QStringList m_offered;
    QHash<QString, QString> m_descriptions;
    QHash<QString, QString> m_results; // "destination/sigla" -> result
    int m_breeds = 0;
    int m_ageClasses = 0;
};

} // namespace devdb
