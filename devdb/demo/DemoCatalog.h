#pragma once
// The fixed lists the demo plant is made from: states, cattle-country cities, Brazilian names,
// farm names, breeds, age classes, slaughter destinations and disqualification reasons.

#include <QColor>
#include <QList>
#include <QString>

namespace devdb::catalog {

struct State {
    QString uf;
    QString name;
    int ibge; // the state's numeric code, which opens its animal document numbers
};

struct City {
    QString name;
    QString uf;
    int cepPrefix; // the first five digits of the city's postal codes
};

struct Company {
    int code;
    QString legalName;
    QString shortName; // drawn on the logo
    QColor colour;
    // Parameters of the cattle module; hasParameters false leaves the company without its row.
    bool hasParameters;
    int gtaPerLot;
    int mayAlterDia;
};

struct Destination {
    QString name;
    bool traced;
    QString chronology; // FORMA_CLASSIFICACAO_CRONOLOGIA
};

struct Reason {
    QString sigla;
    int code;
    QString description;
    int visibleAtPen;
    int active; // -1 leaves the column null (counts as active)
};

// The result a destination records for a reason.
struct DestinationReason {
    int destination; // index into destinations()
    QString sigla;
    QString result;
    int disqualifies;
};

QList<State> states();
QList<City> cities();
QList<Company> companies();
QStringList firstNames();
QStringList surnames();
QStringList farmNames();
QStringList breeds();
QStringList ageClasses();
QList<Destination> destinations();
QList<Reason> reasons();
QList<DestinationReason> destinationReasons();

} // namespace devdb::catalog
