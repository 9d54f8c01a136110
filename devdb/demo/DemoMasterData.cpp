/*
 * Writes the rows that the cattle traffic refers to and keeps their ids and lookups in memory.
 * write() first stores the geography, which fills two maps by state that the farm step then reads;
 * companies and catalogues do not need those maps. Ids are counted here from 1 instead of being
 * taken from the database. The draws share one generator, so adding, dropping or moving one
 * changes what is generated after it. Call write() once per object, since a second call would
 * append to the kept lists again.
 */
#include "DemoMasterData.h"

#include "DemoLogo.h"

namespace devdb {

namespace {

// Lets a catalogue use a negative number for a column that is to be null; 0 remains a real value.
QVariant nullable(int v) { return v < 0 ? QVariant() : QVariant(qint64(v)); }

} // namespace

// The writer, tables and generator are held by reference and must outlive this object.
DemoMasterData::DemoMasterData(BatchWriter& writer, const DemoTables& tables, DemoRandom& random)
    : m_w(writer), m_t(tables), m_rnd(random)
{
}

void DemoMasterData::write(int size, const QString& demoUser)
{
    QHash<QString, QStringList> cepsByUf;
    QHash<QString, int> ibgeByUf;
    writeGeography(cepsByUf, ibgeByUf);
    writeCompanies(demoUser);
    writePeopleAndFarms(size, cepsByUf, ibgeByUf);
    writeCatalogues();
}

// The key uses the row id, not the catalogue index: the Hilton quota is "5/ID" and gives UE.
// "5/LE" is not stored, because a bruise does not disqualify there, and so falls back to "EX".
QString DemoMasterData::result(qint64 destination, const QString& sigla) const
{
    return m_results.value(QString::number(destination) + QLatin1Char('/') + sigla, QStringLiteral("EX"));
}

void DemoMasterData::writeGeography(QHash<QString, QStringList>& cepsByUf, QHash<QString, int>& ibgeByUf)
{
    for (const catalog::State& s : catalog::states()) {
        m_w.add(m_t.estado, {s.uf, s.name});
        ibgeByUf.insert(s.uf, s.ibge);
    }
    qint64 cityId = 0;
    for (const catalog::City& c : catalog::cities()) {
        m_w.add(m_t.cidade, {++cityId, c.name, c.uf});
        // The city's main code and two of its districts.
        const int suffixes[] = {0, 100 + m_rnd.between(0, 399), 500 + m_rnd.between(0, 399)};
        for (int s : suffixes) {
            // The suffixes start at 0, 100 and 500 in ranges that do not meet, so a city's three
            // codes differ. Prefix 78000 with suffix 0 gives 78000000.
            const QString cep = QStringLiteral("%1%2").arg(c.cepPrefix, 5, 10, QLatin1Char('0')).arg(s, 3, 10, QLatin1Char('0'));
            m_w.add(m_t.cep, {cep, cityId});
            cepsByUf[c.uf].append(cep);
        }
    }
}

void DemoMasterData::writeCompanies(const QString& demoUser)
{
    m_companies = catalog::companies();
    // Line ids run on across companies: 1 and 2 for the first, 3 and 4 for the second.
    qint64 lineId = 0;
    for (const catalog::Company& c : m_companies) {
        m_w.add(m_t.empresa, {qint64(c.code), c.legalName, demoLogo(c.shortName, c.colour)});
        for (const char* shift : {"Abate Bovinos - 1º Turno", "Abate Bovinos - 2º Turno"}) {
            m_w.add(m_t.linhaProducao, {++lineId, qint64(c.code), QString::fromUtf8(shift)});
            m_lines[c.code].append(lineId);
        }
        if (c.hasParameters)
            m_w.add(m_t.parametros, {qint64(c.code), qint64(c.mayAlterDia), qint64(c.gtaPerLot)});
    }
    // The demo user works for the first two companies only; a read-only clerk sees the third.
    const QString clerk = QStringLiteral("CONSULTA");
    for (int i = 0; i < 2 && i < m_companies.size(); ++i) {
        const qint64 code = m_companies[i].code;
        m_w.add(m_t.usuarioEmpresa, {demoUser, code});
        m_w.add(m_t.usuarioPermissao, {demoUser, code, qint64(0), qint64(0), qint64(0)});
    }
    // Compared without regard to case, so that a demo user who is called "consulta" does not gain
    // the third company.
    if (m_companies.size() > 2 && demoUser.compare(clerk, Qt::CaseInsensitive) != 0) {
        const qint64 code = m_companies[2].code;
        m_w.add(m_t.usuarioEmpresa, {clerk, code});
        m_w.add(m_t.usuarioPermissao, {clerk, code, qint64(1), qint64(1), qint64(1)});
    }
}

void DemoMasterData::writePeopleAndFarms(int size, const QHash<QString, QStringList>& cepsByUf,
                                         const QHash<QString, int>& ibgeByUf)
{
    const QStringList first = catalog::firstNames();
    const QStringList last = catalog::surnames();
    const QStringList farmNames = catalog::farmNames();
    const QList<catalog::City> cities = catalog::cities();

    auto personName = [&]() {
        if (m_rnd.chance(0.12))
            return QStringLiteral("Agropecuária %1 %2 Ltda").arg(m_rnd.pick(last), m_rnd.pick(last));
        return QStringLiteral("%1 %2 %3").arg(m_rnd.pick(first), m_rnd.pick(last), m_rnd.pick(last));
    };

    // One owner per farm, and a tenth more producers who invoice cattle from others' farms.
    const int farmCount = qMin(40 + 8 * (size - 1), 6000);
    // Size 1 gives 40 farms and size 10 gives 112; the cap of 6000 is reached at size 746.
    qint64 entityId = 0;
    for (int i = 0; i < farmCount; ++i) {
        const QString owner = personName();
        m_w.add(m_t.entidade, {++entityId, owner});
        const catalog::City& city = m_rnd.pick(cities);
        // Any postal code of the state will do, so the farm keeps only the state of the drawn
        // city.
        const QString cep = m_rnd.pick(cepsByUf.value(city.uf));
        QString name = QStringLiteral("Fazenda ") + farmNames.at(i % farmNames.size());
        if (i >= farmNames.size())
            name += QStringLiteral(" %1").arg(i / farmNames.size() + 1);
        const qint64 farmId = i + 1;
        m_w.add(m_t.propriedade, {farmId, name, cep});

        Farm f;
        f.id = farmId;
        f.owner = entityId;
        f.uf = city.uf;
        f.ibge = ibgeByUf.value(city.uf);
        f.establishment = QStringLiteral("%1%2").arg(f.ibge, 2, 10, QLatin1Char('0')).arg(farmId, 7, 10, QLatin1Char('0'));
        QString initials;
        for (const QString& w : owner.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (w.size() > 3 && w != QLatin1String("Ltda"))
                initials += w.at(0);
        // Farm 107 of "João Silva Souza" gets JSS-07. The number repeats every hundred farms, so a
        // brand does not identify a farm.
        f.brand = QStringLiteral("%1-%2").arg(initials.left(3)).arg(farmId % 100, 2, 10, QLatin1Char('0'));
        m_farms.append(f);
    }
    // These ids follow those of the owners: with 40 farms, the four extra producers are 41 to 44.
    for (int i = 0; i < qMax(4, farmCount / 10); ++i) {
        m_w.add(m_t.entidade, {++entityId, personName()});
        m_others.append(entityId);
    }
}

void DemoMasterData::writeCatalogues()
{
    const QList<catalog::Destination> dest = catalog::destinations();
    for (int i = 0; i < dest.size(); ++i) {
        const qint64 id = i + 1;
        m_w.add(m_t.destino, {id, dest[i].name, dest[i].chronology});
        (dest[i].traced ? m_traced : m_untraced).append(id);
    }
    for (const catalog::Reason& r : catalog::reasons()) {
        m_w.add(m_t.motivo, {r.sigla, qint64(r.code), r.description, qint64(r.visibleAtPen), nullable(r.active)});
        m_descriptions.insert(r.sigla, r.description);
        if (r.visibleAtPen == 1 && r.active != 0)
            m_offered.append(r.sigla);
    }
    for (const catalog::DestinationReason& dr : catalog::destinationReasons()) {
        const qint64 id = dr.destination + 1;
        m_w.add(m_t.destinoMotivo, {id, dr.sigla, dr.result, qint64(dr.disqualifies)});
        if (dr.disqualifies == 1)
            m_results.insert(QString::number(id) + QLatin1Char('/') + dr.sigla, dr.result);
    }
    const QStringList breeds = catalog::breeds();
    for (int i = 0; i < breeds.size(); ++i)
        m_w.add(m_t.raca, {qint64(i + 1), breeds[i]});
    // The count is enough for callers, since the ids run from 1 up to it without gaps.
    m_breeds = int(breeds.size());
    const QStringList ages = catalog::ageClasses();
    for (int i = 0; i < ages.size(); ++i)
        m_w.add(m_t.idade, {qint64(i + 1), ages[i]});
    m_ageClasses = int(ages.size());
}

} // namespace devdb
