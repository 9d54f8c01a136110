#pragma once
// The cattle traffic of the demo plant, day by day and company by company: purchase orders with
// their slaughter lots and pen allocations, receipts with items and producer invoices, GTAs with
// their bracket counts, the DIAs of traced cattle, slaughter registrations, pen results and
// disqualifications, closed schedules and closed GTAs.

#include "BatchWriter.h"
#include "DemoMasterData.h"
#include "DemoRandom.h"
#include "DemoTables.h"

#include <QDate>

namespace devdb {

class DemoTraffic {
public:
    // The last id handed out per numbered table, for the sequences.
    struct LastIds {
        qint64 gta = 0;
        qint64 dia = 0;
        qint64 historicoGta = 0;
        qint64 historicoDia = 0;
        qint64 historico = 0;
    };

    DemoTraffic(BatchWriter& writer, const DemoTables& tables, const DemoMasterData& master, DemoRandom& random);

    // Slaughter days from historyDays(size) days before today up to tomorrow.
    void write(const QDate& today, int size);

    LastIds lastIds() const;

    static int historyDays(int size);
    static int ordersPerDay(int size);

private:
    enum class Scenario {
        Random,
        TracedWithGta,
        TracedWithoutGta,
        UntracedWithGta,
        UntracedWithoutGta,
        TracedOneLotWithoutGta, // two lots, a GTA on the first only
    };
    struct Day {
        QDate date;
        int lotSequence = 0;
        int slaughterSequence = 0;
        int tracedGtas = 0;
    };
    struct Lot {
        qint64 id;
        bool slaughtered;
    };
    struct Allocation {
        int lot;
        int quantity;
    };
    struct Receipt {
        qint64 id;
        QDate date;
        qint64 invoice;
        QList<Allocation> allocations;
        int total = 0;
    };
    struct Registration {
        qint64 id;
        int lot;
        QStringList reasons;
        QStringList results;
    };
    struct Order {
        qint64 id;
        qint64 destination;
        bool traced;
        Scenario scenario;
        const DemoMasterData::Farm* farm;
        QList<Lot> lots;
        QList<Registration> registrations;
        // Receipts whose lots were disqualified, with the reasons.
        QList<QPair<int, QStringList>> lotDisqualifications;
        QList<Receipt> receipts;
    };
    struct Brackets {
        int male[5] = {};
        int female[5] = {};
    };

    void order(Day& day, const catalog::Company& company, Scenario scenario);
    void receipt(Day& day, const catalog::Company& company, Order& order);
    void gta(Day& day, const catalog::Company& company, Order& order, int receiptIndex, int lot, int heads,
             bool firstOfReceipt);
    void dias(Day& day, Order& order, const Receipt& receipt, qint64 gtaId, int lot, const Brackets& b,
              bool model2006, const QDate& issued, int count);
    void finishOrder(Order& order);

    Brackets brackets(int heads, bool model2006);
    QStringList someReasons(int most);
    QString diaNumber(int ibge, bool shortNumber);

    BatchWriter& m_w;
    const DemoTables& m_t;
    const DemoMasterData& m_m;
    DemoRandom& m_rnd;
    QDate m_today;

    qint64 m_order = 0, m_lot = 0, m_receipt = 0, m_item = 0, m_allocation = 0, m_invoice = 0,
           m_invoiceItem = 0, m_gta = 0, m_dia = 0, m_registration = 0, m_penResult = 0, m_historyGta = 0,
           m_historyDia = 0, m_history = 0, m_diaSerial = 0;
};

} // namespace devdb
