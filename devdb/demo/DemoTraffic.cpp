/*
 * Generates the demo's cattle traffic and sends it row by row to the BatchWriter. Control runs
 * from write() through order() and receipt() to gta() and dias(); finishOrder() then writes the
 * slaughter disqualifications, which can be known only once the order's receipts are done. An
 * Order collects lots, receipts and registrations in memory on the way, while a Day holds the
 * counters of one company on one date. Ids come from member counters that run on across days and
 * companies. Every random choice draws from one shared generator, so adding, removing or
 * reordering a draw changes all data generated after it.
 */
#include "DemoTraffic.h"

#include <QSet>
#include <QTime>

#include <algorithm>

namespace devdb {

namespace {

const QString kSupervisor = QStringLiteral("SUPERVISOR");

// Dates are wall-clock values without a zone; they are made as UTC only because a local-time
// QDateTime asks the C library for the zone at every conversion, which costs more than the
// rest of a row when millions of them are bound.
QVariant at(const QDate& d, int hour = 0, int minute = 0)
{
    // With the default arguments the time is midnight, which is how pure dates such as a GTA's
    // issue and validity or a lot's slaughter day are bound.
    return QDateTime(d, QTime(hour, minute), Qt::UTC);
}

// The value is evaluated before the call, so a random draw inside the argument is consumed even
// when the result is null. An empty QVariant stands for the missing value.
QVariant orNull(bool present, const QVariant& v) { return present ? v : QVariant(); }

// Whole months from one date to a later one, as a calendar counts them.
int monthsBetween(const QDate& from, const QDate& to)
{
    // The difference in calendar months counts one too many while the day of the month has not
    // been reached. From 20 January to 10 March gives 2, less 1, so 1 whole month.
    int m = (to.year() - from.year()) * 12 + to.month() - from.month();
    if (to.day() < from.day())
        --m;
    return m;
}

// The foot-and-mouth campaigns run in May and November.
QDate lastFootAndMouthCampaign(const QDate& before)
{
    if (before.month() >= 11)
        return QDate(before.year(), 11, 15);
    // May itself still falls through to the previous November: 20 May 2024 gives 15 November 2023,
    // while 1 June 2024 gives 15 May 2024.
    if (before.month() >= 6)
        return QDate(before.year(), 5, 15);
    return QDate(before.year() - 1, 11, 15);
}

// Age in months that each bracket of a GTA model covers.
QPair<int, int> bracketMonths(bool model2006, int bracket)
{
    // Indexed by bracket 0 to 4, both ends included. The last two ranges of the 2006 model are
    // equal, but brackets() gives index 4 a weight of 0 there, so no animal is drawn into it.
    static const QPair<int, int> m2006[5] = {{6, 12}, {13, 24}, {25, 36}, {37, 60}, {37, 60}};
    static const QPair<int, int> m1995[5] = {{2, 4}, {5, 12}, {13, 24}, {25, 36}, {37, 60}};
    return model2006 ? m2006[bracket] : m1995[bracket];
}

int ageClass(int months)
{
    // The upper limits belong to the lower class: 12 months is class 1, 13 is class 2, 36 is class
    // 3 and 37 is class 4.
    return months <= 12 ? 1 : months <= 24 ? 2 : months <= 36 ? 3 : 4;
}

} // namespace

// Keeps references to all four objects, so they must outlive this one. The tables must already be
// registered with the same writer, since their handles are used as they stand.
DemoTraffic::DemoTraffic(BatchWriter& writer, const DemoTables& tables, const DemoMasterData& master,
                         DemoRandom& random)
    : m_w(writer), m_t(tables), m_m(master), m_rnd(random)
{
}

int DemoTraffic::historyDays(int size) { return 3 * size; }

// Integer division adds one order per 25 units of size, up to 24 more. Size 100 gives 10 orders
// per company and day; from size 600 on it stays at 30.
int DemoTraffic::ordersPerDay(int size) { return 6 + qMin(size / 25, 24); }

DemoTraffic::LastIds DemoTraffic::lastIds() const
{
    // Filled by position, so the order must follow the members of LastIds; they share one type and
    // the compiler would not notice a swap. The counters are raised before use, so 0 means that no
    // row was written.
    return {m_gta, m_dia, m_historyGta, m_historyDia, m_history};
}

void DemoTraffic::write(const QDate& today, int size)
{
    // Set before the loop because order(), gta() and dias() below it compare dates with today to
    // decide what is slaughtered, closed or complete.
    m_today = today;
    const int perDay = ordersPerDay(size);
    const QDate yesterday = today.addDays(-1);
    const QDate tomorrow = today.addDays(1);
    // Both ends are included: size 10 covers 30 past days, today and tomorrow, 32 dates in all. A
    // fresh Day per company restarts its lot and slaughter sequences at 1.
    for (QDate date = today.addDays(-historyDays(size)); date <= tomorrow; date = date.addDays(1)) {
        for (const catalog::Company& company : m_m.companies()) {
            Day day;
            day.date = date;
            // Tomorrow, the day the lot list opens on, shows every kind of receipt; yesterday
            // has the traced GTAs that are closed or disqualified.
            QList<Scenario> fixed;
            if (date == tomorrow)
                fixed = {Scenario::TracedWithGta, Scenario::TracedWithoutGta, Scenario::UntracedWithGta,
                         Scenario::UntracedWithoutGta, Scenario::TracedOneLotWithoutGta};
            else if (date == yesterday)
                fixed = {Scenario::TracedWithGta, Scenario::TracedWithGta, Scenario::TracedWithGta};
            // The fixed scenarios take the first orders of the day and the rest are random. The
            // longest list has five entries and the daily minimum is six for sizes from 0 up, so
            // none is cut off.
            for (int i = 0; i < perDay; ++i)
                order(day, company, i < fixed.size() ? fixed[i] : Scenario::Random);
        }
    }
}

void DemoTraffic::order(Day& day, const catalog::Company& company, Scenario scenario)
{
    Order o;
    o.id = ++m_order;
    o.scenario = scenario;
    switch (scenario) {
    case Scenario::Random: o.traced = m_rnd.chance(0.5); break;
    case Scenario::UntracedWithGta:
    case Scenario::UntracedWithoutGta: o.traced = false; break;
    default: o.traced = true; break;
    }
    // Points into the master data's farm list, which must stay unchanged while the order is being
    // written.
    o.farm = &m_rnd.pick(m_m.farms());
    o.destination = m_rnd.pick(o.traced ? m_m.tracedDestinations() : m_m.untracedDestinations());
    m_w.add(m_t.ordem, {o.id, qint64(company.code), o.farm->id, o.farm->owner, o.destination,
                        m_rnd.pick(m_m.lines(company.code))});

    // Schedules two days old and more are closed; today's lots with odd sequence numbers are
    // already slaughtered, the rest of today and tomorrow not yet.
    const bool closed = day.date <= m_today.addDays(-2);
    int lots = 1;
    if (scenario == Scenario::TracedOneLotWithoutGta)
        lots = 2;
    else if (scenario == Scenario::Random && m_rnd.chance(0.3))
        lots = 2;
    for (int i = 0; i < lots; ++i) {
        const int sequence = ++day.lotSequence;
        // Slaughter is limited to traced lots, because the registrations it leads to refer to a
        // DIA. Lots of untraced orders therefore stay false even on past days.
        const bool slaughtered = o.traced && (day.date < m_today || (day.date == m_today && sequence % 2 == 1));
        Lot lot{++m_lot, slaughtered};
        m_w.add(m_t.lote, {lot.id, o.id, qint64(sequence), at(day.date), orNull(closed, at(day.date, 18, 30)),
                           o.destination});
        o.lots.append(lot);
    }

    const int receipts = scenario == Scenario::Random && m_rnd.chance(0.2) ? 2 : 1;
    for (int i = 0; i < receipts; ++i)
        receipt(day, company, o);
    // Must come after the last receipt: a lot disqualified through one receipt also marks animals
    // that another receipt brought into the same lot.
    finishOrder(o);
}

void DemoTraffic::receipt(Day& day, const catalog::Company& company, Order& o)
{
    Receipt r;
    r.id = ++m_receipt;
    // Cattle arrive the day before their slaughter.
    r.date = day.date.addDays(-1);
    const qint64 owner = m_rnd.chance(0.9) ? o.farm->owner : m_rnd.pick(m_m.otherProducers());
    // Hour and minute are drawn in separate statements, which fixes their order. As arguments of
    // one function call they could be drawn in either order, depending on the compiler.
    const int hour = m_rnd.between(5, 19);
    const int minute = m_rnd.between(0, 59);
    m_w.add(m_t.recebimento, {r.id, o.id, owner, o.farm->id, at(r.date, hour, minute)});

    r.invoice = ++m_invoice;
    const bool otherFarm = m_rnd.chance(0.1);
    m_w.add(m_t.nota, {r.invoice, qint64(m_rnd.between(10000, 999999)), o.id,
                       otherFarm ? m_rnd.pick(m_m.farms()).id : o.farm->id,
                       m_rnd.chance(0.9) ? owner : m_rnd.pick(m_m.otherProducers())});

    const bool splitLots = o.scenario == Scenario::TracedOneLotWithoutGta;
    // Two items, one per lot, make sure that both lots of this scenario hold cattle.
    const int items = splitLots ? 2 : m_rnd.between(1, 3);
    for (int i = 0; i < items; ++i) {
        const qint64 item = ++m_item;
        const int quantity = m_rnd.between(8, 24);
        r.total += quantity;
        m_w.add(m_t.itemRecebimento, {item, r.id, qint64(quantity)});
        m_w.add(m_t.itemNota, {++m_invoiceItem, r.invoice, qint64(quantity)});

        // The item's animals go to one lot, to two pens of it, or to both lots of the order.
        QList<Allocation> parts;
        if (splitLots) {
            parts.append({i % 2, quantity});
        } else if (o.lots.size() == 2 && m_rnd.chance(0.5)) {
            // The range leaves at least one animal for each lot, so no allocation is empty.
            const int first = m_rnd.between(1, quantity - 1);
            parts.append({0, first});
            parts.append({1, quantity - first});
        } else {
            const int lot = int(i % o.lots.size());
            if (quantity >= 12 && m_rnd.chance(0.3)) {
                // Halving rounds down and the second pen takes the rest: 13 animals become 6 and
                // 7. Both parts keep the same lot index.
                const int first = quantity / 2;
                parts.append({lot, first});
                parts.append({lot, quantity - first});
            } else {
                parts.append({lot, quantity});
            }
        }
        for (const Allocation& a : parts) {
            const int emergency = m_rnd.chance(0.04) ? 1 : 0;
            m_w.add(m_t.loteCurral, {++m_allocation, o.lots[a.lot].id, item, qint64(m_rnd.between(1, 48)),
                                     qint64(a.quantity), qint64(emergency), qint64(o.traced ? 1 : 0)});
            r.allocations.append(a);
        }
    }
    // Stored before the GTAs are written, because gta() reads the receipt back by index and
    // finishOrder() needs its allocations later.
    o.receipts.append(r);
    const int index = int(o.receipts.size()) - 1;

    // One GTA per receipt, or, where the company keeps one GTA per slaughter lot, one per lot
    // that holds cattle of the receipt.
    if (company.gtaPerLot == 1) {
        bool first = true;
        for (int lot = 0; lot < o.lots.size(); ++lot) {
            int heads = 0;
            for (const Allocation& a : r.allocations)
                if (a.lot == lot)
                    heads += a.quantity;
            if (heads > 0) {
                gta(day, company, o, index, lot, heads, first);
                first = false;
            }
        }
    } else {
        // Lot -1 means that the GTA covers the whole receipt; its lot column is then null and
        // dias() works out the lot animal by animal.
        gta(day, company, o, index, -1, r.total, true);
    }
}

void DemoTraffic::gta(Day& day, const catalog::Company& company, Order& o, int receiptIndex, int lot, int heads,
                      bool firstOfReceipt)
{
    bool present;
    switch (o.scenario) {
    case Scenario::TracedWithGta:
    case Scenario::UntracedWithGta: present = true; break;
    case Scenario::TracedWithoutGta:
    case Scenario::UntracedWithoutGta: present = false; break;
    // With one GTA per lot, the flag is true just for the first lot that holds cattle of the
    // receipt, so the second lot is left without one.
    case Scenario::TracedOneLotWithoutGta: present = firstOfReceipt; break;
    default: present = m_rnd.chance(day.date < m_today ? 0.97 : 0.65); break;
    }
    // Leaving before the id is taken keeps GTA ids free of gaps. These cattle get no DIAs either,
    // and so no slaughter registrations.
    if (!present)
        return;

    const Receipt& r = o.receipts[receiptIndex];
    const qint64 id = ++m_gta;
    const bool model2006 = m_rnd.chance(0.9);
    const Brackets b = brackets(heads, model2006);
    int females = 0;
    for (int i = 0; i < 5; ++i)
        females += b.female[i];
    const QDate issued = r.date.addDays(-m_rnd.between(0, 2));
    const int validDays = m_rnd.between(3, 10);
    // The permit must still be valid on the slaughter day. Issued on 7 June for 3 days, it would
    // end on 10 June; for slaughter on 11 June the second date wins and it ends between 11 and 14
    // June.
    const QDate valid = std::max(issued.addDays(validDays), day.date.addDays(m_rnd.between(0, 3)));
    const double value = qRound((15.0 + heads * 1.27) * 100.0) / 100.0;
    static const QStringList series = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                       QStringLiteral("D"), QStringLiteral("AA"), QStringLiteral("AB")};

    bool slaughtered = false;
    // For a GTA of the whole receipt, one slaughtered lot is enough to count it as slaughtered,
    // and its DIAs are then written in full.
    for (const Allocation& a : r.allocations)
        if (lot < 0 || a.lot == lot)
            slaughtered = slaughtered || o.lots[a.lot].slaughtered;

    // How many of its DIAs the permit holds: all of them once the cattle are slaughtered; any
    // number while the lot is still waiting.
    int count = 0;
    if (o.traced) {
        if (slaughtered || day.date < m_today) {
            count = heads;
        } else {
            // Kind 0 holds no DIAs, 1 a part and 2 all of them. The fixed scenario is held to a
            // part, so a waiting GTA with DIAs still to come is there to be seen. qMax keeps the
            // range valid for a GTA of one head.
            const int kind = o.scenario == Scenario::TracedWithGta ? 1 : m_rnd.between(0, 2);
            count = kind == 0 ? 0 : kind == 1 ? m_rnd.between(1, qMax(1, heads - 1)) : heads;
        }
    }

    // Yesterday's first traced GTAs: one closed, one whose lot is disqualified, one with a single
    // reason kept on the GTA itself.
    int special = -1;
    // Numbers yesterday's traced GTAs 0, 1, 2 and so on per company; on other days it stays -1 and
    // the rare random cases apply instead.
    if (o.traced && day.date == m_today.addDays(-1))
        special = day.tracedGtas++;
    const bool lotDisqualified = special == 1 || (special < 0 && slaughtered && m_rnd.chance(0.01));
    const bool singleReason = special == 2 || (special < 0 && !lotDisqualified && m_rnd.chance(0.004));
    const bool complete = count == heads;
    // Only a GTA with a DIA for each head can be closed. Apart from yesterday's first, that takes
    // a day at least two days back, with 70 percent, or a later GTA of yesterday, with 20 percent.
    const bool closed = complete && o.traced &&
                        (special == 0 || (day.date <= m_today.addDays(-2) && m_rnd.chance(0.7)) ||
                         (special > 2 && m_rnd.chance(0.2)));
    QStringList reasons;
    if (lotDisqualified) {
        reasons = someReasons(2);
        // Just noted here. The animals are marked in finishOrder(), since not all of the order's
        // registrations exist yet.
        o.lotDisqualifications.append({receiptIndex, reasons});
    }
    const QString single = singleReason ? m_rnd.pick(m_m.offeredReasons()) : QString();
    const QDate disqualifiedOn = day.date < m_today ? day.date : m_today;

    const bool brucellosisVaccine = females > 0 && m_rnd.chance(0.6);
    const bool otherVaccine = m_rnd.chance(0.1);
    const bool otherExam = m_rnd.chance(0.04);
    const bool footAndMouth = m_rnd.chance(0.95);
    // The values follow the column list of TAVRO_PEC.GTA: 15 here, 10 bracket counts and 25 in the
    // chain below. A braced list is evaluated from left to right, so the draws inside it keep a
    // fixed order.
    QList<QVariant> row = {
        id,
        m_rnd.chance(0.05) ? QVariant() : QVariant(qint64(company.code)),
        r.id,
        m_rnd.chance(0.85) ? QVariant(r.invoice) : QVariant(),
        lot >= 0 ? QVariant(o.lots[lot].id) : QVariant(),
        qint64(m_rnd.between(100000, 9999999)),
        m_rnd.pick(series),
        o.farm->uf,
        model2006 ? QStringLiteral("072006") : QStringLiteral("011995"),
        at(issued),
        at(valid),
        value,
        o.farm->establishment,
        m_rnd.chance(0.97) ? QStringLiteral("B") : QStringLiteral("L"),
        o.farm->brand,
    };
    for (int i = 0; i < 5; ++i)
        row.append(qint64(b.male[i]));
    for (int i = 0; i < 5; ++i)
        row.append(qint64(b.female[i]));
    const bool collected = m_rnd.chance(0.7);
    row << orNull(collected, QString::number(m_rnd.between(1000000, 9999999)))
        << qint64(m_rnd.chance(0.2) ? 1 : 0) << qint64(m_rnd.chance(0.2) ? 1 : 0) << qint64(0)
        << qint64(otherExam ? 1 : 0) << orNull(otherExam, QStringLiteral("Leptospirose"))
        << qint64(footAndMouth ? 1 : 0) << orNull(footAndMouth, at(lastFootAndMouthCampaign(issued)))
        << qint64(0) << QVariant() << qint64(0) << QVariant()
        << qint64(brucellosisVaccine ? 1 : 0)
        << orNull(brucellosisVaccine, at(issued.addDays(-m_rnd.between(200, 700))))
        << qint64(otherVaccine ? 1 : 0) << orNull(otherVaccine, QStringLiteral("Raiva"))
        << orNull(otherVaccine, at(issued.addDays(-m_rnd.between(30, 300))))
        << qint64(lotDisqualified || singleReason ? 1 : 0) << orNull(singleReason, single)
        << orNull(singleReason, m_m.reasonDescription(single))
        << orNull(lotDisqualified || singleReason, at(disqualifiedOn, 10, 15))
        << orNull(lotDisqualified || singleReason, kSupervisor) << qint64(closed ? 1 : 0)
        << orNull(closed, at(day.date, 17, 40)) << orNull(closed, kSupervisor);
    m_w.add(m_t.gta, std::move(row));

    // History rows exist for the lot disqualification; a single reason is kept in the GTA row
    // alone.
    for (const QString& reason : reasons)
        m_w.add(m_t.historicoGta, {++m_historyGta, id, m_m.result(o.destination, reason), reason});

    if (count > 0)
        dias(day, o, r, id, lot, b, model2006, issued, count);
}

void DemoTraffic::dias(Day& day, Order& o, const Receipt& r, qint64 gtaId, int lot, const Brackets& b,
                       bool model2006, const QDate& issued, int count)
{
    // One animal per head of the brackets, in the order they pass the chute.
    QList<QPair<bool, int>> animals; // male, bracket
    for (int i = 0; i < 5; ++i) {
        for (int n = 0; n < b.male[i]; ++n)
            animals.append({true, i});
        for (int n = 0; n < b.female[i]; ++n)
            animals.append({false, i});
    }
    // A Fisher-Yates shuffle with the demo's own generator, since the result of std::shuffle may
    // differ between libraries. Without it, a GTA holding a part of its DIAs would show the lowest
    // brackets first.
    for (qsizetype i = animals.size() - 1; i > 0; --i)
        std::swap(animals[i], animals[m_rnd.between(0, int(i))]);

    for (int n = 0; n < count && n < animals.size(); ++n) {
        const qint64 id = ++m_dia;
        // A few animals still carry documents of the older, 14-digit numbering.
        const QString number = diaNumber(o.farm->ibge, m_rnd.chance(0.02));
        const auto [lo, hi] = bracketMonths(model2006, animals[n].second);
        const int months = m_rnd.between(lo, hi);
        const bool hasBirth = m_rnd.chance(0.9);
        // At most 27 extra days never complete another month, so the age computed from the birth
        // date equals the drawn one and stays within the bracket declared on the GTA.
        const QDate birth = issued.addMonths(-months).addDays(-m_rnd.between(0, 27));
        const int ageMonths = hasBirth ? monthsBetween(birth, issued) : months;

        QStringList reasons;
        if (m_rnd.chance(0.01))
            reasons = someReasons(2);
        const bool singleReason = reasons.isEmpty() && m_rnd.chance(0.004);
        const bool hasBreed = m_rnd.chance(0.85);
        const int breed = m_rnd.between(1, m_m.breedCount());
        m_w.add(m_t.dia,
                {id, number, gtaId, animals[n].first ? QStringLiteral("M") : QStringLiteral("F"),
                 orNull(hasBirth, at(birth)), qint64(ageMonths),
                 orNull(m_rnd.chance(0.4), qint64(ageClass(ageMonths))),
                 orNull(hasBreed, qint64(breed)),
                 qint64(reasons.isEmpty() && !singleReason ? 0 : 1),
                 orNull(singleReason, m_rnd.pick(m_m.offeredReasons())), orNull(m_rnd.chance(0.003), id)});
        QStringList results;
        for (const QString& reason : reasons) {
            results << m_m.result(o.destination, reason);
            m_w.add(m_t.historicoDia, {++m_historyDia, id, results.last(), reason});
        }

        // The lot the animal was slaughtered in: the GTA's own, or the receipt's pens in turn.
        int animalLot = lot;
        // Walks the allocations with a running total. With 10 head in lot 0 and then 12 in lot 1,
        // animal 9 is below 10 and goes to lot 0, animal 10 is below 22 and goes to lot 1.
        if (animalLot < 0) {
            int passed = 0;
            animalLot = r.allocations.last().lot;
            for (const Allocation& a : r.allocations) {
                passed += a.quantity;
                if (n < passed) {
                    animalLot = a.lot;
                    break;
                }
            }
        }
        if (o.lots[animalLot].slaughtered) {
            Registration reg{++m_registration, animalLot, reasons, results};
            m_w.add(m_t.registroAbate, {reg.id, o.lots[animalLot].id, id, qint64(++day.slaughterSequence), number});
            o.registrations.append(reg);
        }
        // One pen result per animal, taking the first of its reasons in sorted order. Without
        // reasons, 5 percent of the slaughtered animals get a result too.
        if (!reasons.isEmpty())
            m_w.add(m_t.registroCurral, {++m_penResult, id, results.first()});
        else if (o.lots[animalLot].slaughtered && m_rnd.chance(0.05))
            m_w.add(m_t.registroCurral, {++m_penResult, id, QStringLiteral("AP")});
    }
}

void DemoTraffic::finishOrder(Order& o)
{
    // A disqualified lot marks every animal slaughtered in the lots holding cattle of its receipt.
    for (const auto& [receiptIndex, reasons] : o.lotDisqualifications) {
        QSet<int> lots;
        for (const Allocation& a : o.receipts[receiptIndex].allocations)
            lots.insert(a.lot);
        for (Registration& reg : o.registrations) {
            if (!lots.contains(reg.lot))
                continue;
            for (const QString& reason : reasons) {
                // An animal may already carry the reason from its own DIA; the check keeps it from
                // being recorded twice. Reasons and results grow together because the loop below
                // pairs them by index.
                if (!reg.reasons.contains(reason)) {
                    reg.reasons << reason;
                    reg.results << m_m.result(o.destination, reason);
                }
            }
        }
    }
    for (const Registration& reg : o.registrations)
        for (int i = 0; i < reg.reasons.size(); ++i)
            m_w.add(m_t.historico, {++m_history, reg.id, reg.results[i], reg.reasons[i], QStringLiteral("CUR")});
}

DemoTraffic::Brackets DemoTraffic::brackets(int heads, bool model2006)
{
    // Slaughter cattle are mostly steers of two to three years.
    static const QList<int> male2006 = {2, 45, 40, 13, 0};
    static const QList<int> female2006 = {2, 30, 40, 28, 0};
    // The weights of each list add up to 100. The 1995 model starts with younger animals, so the
    // same ages sit one bracket further on: 13 to 24 months is index 1 in 2006 and index 2 here.
    static const QList<int> male1995 = {0, 3, 45, 40, 12};
    static const QList<int> female1995 = {0, 3, 30, 40, 27};
    Brackets b;
    for (int i = 0; i < heads; ++i) {
        if (m_rnd.chance(0.65))
            ++b.male[m_rnd.weighted(model2006 ? male2006 : male1995)];
        else
            ++b.female[m_rnd.weighted(model2006 ? female2006 : female1995)];
    }
    return b;
}

QStringList DemoTraffic::someReasons(int most)
{
    QStringList out;
    const int n = m_rnd.between(1, most);
    // Draws again on a duplicate, so the offered reasons must include at least as many different
    // codes as are asked for; otherwise the loop would not end.
    while (out.size() < n) {
        const QString r = m_rnd.pick(m_m.offeredReasons());
        if (!out.contains(r))
            out << r;
    }
    std::sort(out.begin(), out.end());
    return out;
}

QString DemoTraffic::diaNumber(int ibge, bool shortNumber)
{
    // A serial number spread over twelve digits by a multiplier prime to 10^12: every serial gives
    // another block of digits, so the numbers never repeat.
    const quint64 block = (quint64(++m_diaSerial) * 345678901ull + 98765ull) % 1000000000000ull;
    // Both parts are padded with zeros, two digits for the state code and twelve for the block.
    // Serial 1 gives block 000345777666, and with code 35 the result is 35000345777666.
    const QString digits = QStringLiteral("%1%2").arg(ibge, 2, 10, QLatin1Char('0')).arg(block, 12, 10, QLatin1Char('0'));
    if (shortNumber)
        return digits;
    // The long form puts a 1 in front and the last digit of the digit sum behind. For
    // 35000345777666 the sum is 59, so the number is 1350003457776669, 16 digits.
    int sum = 0;
    for (QChar c : digits)
        sum += c.digitValue();
    return QStringLiteral("1") + digits + QString::number(sum % 10);
}

} // namespace devdb
