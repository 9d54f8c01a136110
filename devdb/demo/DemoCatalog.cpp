/*
 * Supplies the fixed lists the demo plant is built from, through free functions that build and
 * return a fresh list on each call and keep no state in between. All but one return a literal
 * table; destinationReasons() is computed by crossing destinations() with reasons().
 * DemoMasterData turns the lists into rows and uses the position in several of them as the row id,
 * so the order of entries is part of the data. The tables are linked by value or by index, with no
 * check at run time that a link holds.
 */
#include "DemoCatalog.h"

namespace devdb::catalog {

// Covers 27 states, although only ten of them have an entry in cities(). The two-letter uf is the
// key that cities and farms are joined on, so it must stay unique.
QList<State> states()
{
    // The last number is padded to two digits and put in front of a seven-digit farm number, so it
    // has to fit in two digits: 51 with farm 7 gives the establishment code 510000007.
    return {
        {QStringLiteral("AC"), QStringLiteral("Acre"), 12},
        {QStringLiteral("AL"), QStringLiteral("Alagoas"), 27},
        {QStringLiteral("AP"), QStringLiteral("Amapá"), 16},
        {QStringLiteral("AM"), QStringLiteral("Amazonas"), 13},
        {QStringLiteral("BA"), QStringLiteral("Bahia"), 29},
        {QStringLiteral("CE"), QStringLiteral("Ceará"), 23},
        {QStringLiteral("DF"), QStringLiteral("Distrito Federal"), 53},
        {QStringLiteral("ES"), QStringLiteral("Espírito Santo"), 32},
        {QStringLiteral("GO"), QStringLiteral("Goiás"), 52},
        {QStringLiteral("MA"), QStringLiteral("Maranhão"), 21},
        {QStringLiteral("MT"), QStringLiteral("Mato Grosso"), 51},
        {QStringLiteral("MS"), QStringLiteral("Mato Grosso do Sul"), 50},
        {QStringLiteral("MG"), QStringLiteral("Minas Gerais"), 31},
        {QStringLiteral("PA"), QStringLiteral("Pará"), 15},
        {QStringLiteral("PB"), QStringLiteral("Paraíba"), 25},
        {QStringLiteral("PR"), QStringLiteral("Paraná"), 41},
        {QStringLiteral("PE"), QStringLiteral("Pernambuco"), 26},
        {QStringLiteral("PI"), QStringLiteral("Piauí"), 22},
        {QStringLiteral("RJ"), QStringLiteral("Rio de Janeiro"), 33},
        {QStringLiteral("RN"), QStringLiteral("Rio Grande do Norte"), 24},
        {QStringLiteral("RS"), QStringLiteral("Rio Grande do Sul"), 43},
        {QStringLiteral("RO"), QStringLiteral("Rondônia"), 11},
        {QStringLiteral("RR"), QStringLiteral("Roraima"), 14},
        {QStringLiteral("SC"), QStringLiteral("Santa Catarina"), 42},
        {QStringLiteral("SP"), QStringLiteral("São Paulo"), 35},
        {QStringLiteral("SE"), QStringLiteral("Sergipe"), 28},
        {QStringLiteral("TO"), QStringLiteral("Tocantins"), 17},
    };
}

// Decides where farms can lie: a farm takes its state from a city drawn here, so a state without a
// city gets neither postal codes nor farms. Each uf must also be in states(), since the state
// number of an unlisted one would be looked up as 0.
QList<City> cities()
{
    // The prefix is a number that is padded to five digits on output, so a code with a leading
    // zero is entered without it: 1310 would come out as 01310. Prefixes must differ between
    // cities, because each city gets the suffix 000 and a shared prefix would produce the same
    // postal code twice.
    return {
        {QStringLiteral("Cuiabá"), QStringLiteral("MT"), 78000},
        {QStringLiteral("Rondonópolis"), QStringLiteral("MT"), 78700},
        {QStringLiteral("Cáceres"), QStringLiteral("MT"), 78200},
        {QStringLiteral("Barra do Garças"), QStringLiteral("MT"), 78600},
        {QStringLiteral("Juína"), QStringLiteral("MT"), 78320},
        {QStringLiteral("Alta Floresta"), QStringLiteral("MT"), 78580},
        {QStringLiteral("Água Boa"), QStringLiteral("MT"), 78635},
        {QStringLiteral("Pontes e Lacerda"), QStringLiteral("MT"), 78250},
        {QStringLiteral("Campo Grande"), QStringLiteral("MS"), 79000},
        {QStringLiteral("Três Lagoas"), QStringLiteral("MS"), 79600},
        {QStringLiteral("Dourados"), QStringLiteral("MS"), 79800},
        {QStringLiteral("Aquidauana"), QStringLiteral("MS"), 79200},
        {QStringLiteral("Coxim"), QStringLiteral("MS"), 79400},
        {QStringLiteral("Naviraí"), QStringLiteral("MS"), 79950},
        {QStringLiteral("Goiânia"), QStringLiteral("GO"), 74000},
        {QStringLiteral("Rio Verde"), QStringLiteral("GO"), 75900},
        {QStringLiteral("Mozarlândia"), QStringLiteral("GO"), 76700},
        {QStringLiteral("São Luís de Montes Belos"), QStringLiteral("GO"), 76100},
        {QStringLiteral("Jataí"), QStringLiteral("GO"), 75800},
        {QStringLiteral("Marabá"), QStringLiteral("PA"), 68500},
        {QStringLiteral("Redenção"), QStringLiteral("PA"), 68550},
        {QStringLiteral("Xinguara"), QStringLiteral("PA"), 68555},
        {QStringLiteral("São Félix do Xingu"), QStringLiteral("PA"), 68380},
        {QStringLiteral("Araguaína"), QStringLiteral("TO"), 77800},
        {QStringLiteral("Gurupi"), QStringLiteral("TO"), 77400},
        {QStringLiteral("Paraíso do Tocantins"), QStringLiteral("TO"), 77600},
        {QStringLiteral("Uberaba"), QStringLiteral("MG"), 38000},
        {QStringLiteral("Uberlândia"), QStringLiteral("MG"), 38400},
        {QStringLiteral("Montes Claros"), QStringLiteral("MG"), 39400},
        {QStringLiteral("Presidente Prudente"), QStringLiteral("SP"), 19000},
        {QStringLiteral("Araçatuba"), QStringLiteral("SP"), 16000},
        {QStringLiteral("Barretos"), QStringLiteral("SP"), 14780},
        {QStringLiteral("Ji-Paraná"), QStringLiteral("RO"), 76900},
        {QStringLiteral("Vilhena"), QStringLiteral("RO"), 76980},
        {QStringLiteral("Cacoal"), QStringLiteral("RO"), 76960},
        {QStringLiteral("Itapetinga"), QStringLiteral("BA"), 45700},
        {QStringLiteral("Barreiras"), QStringLiteral("BA"), 47800},
        {QStringLiteral("Umuarama"), QStringLiteral("PR"), 87500},
    };
}

// Position counts here as well as the code: the demo user is linked to the first two entries and
// the read-only clerk to the third. A fourth entry would get its logo and production lines but no
// user.
QList<Company> companies()
{
    // The last three values are hasParameters, gtaPerLot and mayAlterDia. The rows cover three
    // different cases: 0 with 1, 1 with 0, and no parameter row, in which case the two closing
    // zeros are not written anywhere.
    return {
        {1, QStringLiteral("FRIGORÍFICO VALE DO ARAGUAIA S/A"), QStringLiteral("Vale do Araguaia"),
         QColor(0x8b, 0x1a, 0x1a), true, 0, 1},
        {2, QStringLiteral("FRIGORÍFICO BOI PANTANEIRO LTDA"), QStringLiteral("Boi Pantaneiro"),
         QColor(0x1f, 0x5c, 0x2e), true, 1, 0},
        {3, QStringLiteral("FRIGORÍFICO SERRA AZUL LTDA"), QStringLiteral("Serra Azul"),
         QColor(0x1d, 0x3f, 0x7a), false, 0, 0},
    };
}

// Gives the first word of a personal name, which two surnames follow. A name of three letters adds
// nothing to the herd brand, whose initials come from longer words: "Ana Lima Costa" yields LC.
QStringList firstNames()
{
    // The accented letters stand directly in the source, here and in the other lists, so the file
    // has to be saved and compiled as UTF-8.
    return {
        QStringLiteral("João"), QStringLiteral("José"), QStringLiteral("Antônio"), QStringLiteral("Francisco"),
        QStringLiteral("Carlos"), QStringLiteral("Paulo"), QStringLiteral("Pedro"), QStringLiteral("Lucas"),
        QStringLiteral("Luiz"), QStringLiteral("Marcos"), QStringLiteral("Gabriel"), QStringLiteral("Rafael"),
        QStringLiteral("Daniel"), QStringLiteral("Marcelo"), QStringLiteral("Bruno"), QStringLiteral("Eduardo"),
        QStringLiteral("Felipe"), QStringLiteral("Raimundo"), QStringLiteral("Rodrigo"), QStringLiteral("Sebastião"),
        QStringLiteral("Valdir"), QStringLiteral("Geraldo"), QStringLiteral("Ademir"), QStringLiteral("Osmar"),
        QStringLiteral("Maria"), QStringLiteral("Ana"), QStringLiteral("Francisca"), QStringLiteral("Antônia"),
        QStringLiteral("Adriana"), QStringLiteral("Juliana"), QStringLiteral("Márcia"), QStringLiteral("Fernanda"),
        QStringLiteral("Patrícia"), QStringLiteral("Aline"), QStringLiteral("Sandra"), QStringLiteral("Cleusa"),
        QStringLiteral("Terezinha"), QStringLiteral("Neide"), QStringLiteral("Lúcia"), QStringLiteral("Conceição"),
    };
}

// Drawn from twice for each person, with no check that the two differ, so a doubled surname can
// occur. The same list also names the farming firms that take the place of some of the people.
QStringList surnames()
{
    // Each entry has at least four letters and so contributes an initial to the herd brand; a
    // shorter one would be skipped there.
    return {
        QStringLiteral("Silva"), QStringLiteral("Santos"), QStringLiteral("Oliveira"), QStringLiteral("Souza"),
        QStringLiteral("Rodrigues"), QStringLiteral("Ferreira"), QStringLiteral("Alves"), QStringLiteral("Pereira"),
        QStringLiteral("Lima"), QStringLiteral("Gomes"), QStringLiteral("Costa"), QStringLiteral("Ribeiro"),
        QStringLiteral("Martins"), QStringLiteral("Carvalho"), QStringLiteral("Almeida"), QStringLiteral("Lopes"),
        QStringLiteral("Soares"), QStringLiteral("Fernandes"), QStringLiteral("Vieira"), QStringLiteral("Barbosa"),
        QStringLiteral("Rocha"), QStringLiteral("Dias"), QStringLiteral("Nascimento"), QStringLiteral("Andrade"),
        QStringLiteral("Moreira"), QStringLiteral("Nunes"), QStringLiteral("Marques"), QStringLiteral("Machado"),
        QStringLiteral("Mendes"), QStringLiteral("Freitas"), QStringLiteral("Cardoso"), QStringLiteral("Ramos"),
        QStringLiteral("Gonçalves"), QStringLiteral("Santana"), QStringLiteral("Teixeira"), QStringLiteral("Borges"),
        QStringLiteral("Arantes"), QStringLiteral("Junqueira"), QStringLiteral("Guimarães"), QStringLiteral("Queiroz"),
    };
}

// Taken in turn rather than drawn: a farm uses its index modulo the length of this list, and later
// rounds get a number. With 30 names, the 31st farm is "Fazenda Santa Fé 2", so adding a name
// shifts the names of the farms after the first round.
QStringList farmNames()
{
    // Entries leave out the word "Fazenda", which is put in front when the farm row is written.
    return {
        QStringLiteral("Santa Fé"), QStringLiteral("Boa Vista"), QStringLiteral("São José"),
        QStringLiteral("Santa Maria"), QStringLiteral("Bela Vista"), QStringLiteral("Três Irmãos"),
        QStringLiteral("Água Limpa"), QStringLiteral("Santa Luzia"), QStringLiteral("Primavera"),
        QStringLiteral("Esperança"), QStringLiteral("Ouro Verde"), QStringLiteral("Serra Dourada"),
        QStringLiteral("São Judas Tadeu"), QStringLiteral("Nossa Senhora Aparecida"), QStringLiteral("Paraíso"),
        QStringLiteral("Recanto"), QStringLiteral("Barreiro"), QStringLiteral("Campo Alegre"),
        QStringLiteral("Estrela do Sul"), QStringLiteral("Pontal"), QStringLiteral("Rio Claro"),
        QStringLiteral("Sete Lagoas"), QStringLiteral("Santa Rita"), QStringLiteral("São Francisco"),
        QStringLiteral("Cachoeira"), QStringLiteral("Monte Alegre"), QStringLiteral("Bom Jardim"),
        QStringLiteral("Vale Verde"), QStringLiteral("Lagoa Bonita"), QStringLiteral("Santa Helena"),
    };
}

// A breed's id is its position counted from 1, so Nelore is 1 and Simental is 12. Append new
// breeds at the end; inserting one in the middle renumbers those after it.
QStringList breeds()
{
    return {
        QStringLiteral("Nelore"), QStringLiteral("Angus"), QStringLiteral("Brahman"), QStringLiteral("Hereford"),
        QStringLiteral("Senepol"), QStringLiteral("Tabapuã"), QStringLiteral("Guzerá"), QStringLiteral("Gir"),
        QStringLiteral("Cruzamento Industrial"), QStringLiteral("Brangus"), QStringLiteral("Canchim"),
        QStringLiteral("Simental"),
    };
}

// Numbered from 1 by position, like the breeds. The classes run from young to old and meet without
// gap or overlap in whole months: 36 months falls in class 3 and 37 in class 4.
QStringList ageClasses()
{
    return {
        QStringLiteral("Até 12 meses"),
        QStringLiteral("13 a 24 meses"),
        QStringLiteral("25 a 36 meses"),
        QStringLiteral("Acima de 36 meses"),
    };
}

// The index of an entry is what DestinationReason::destination stores, while its row id is one
// higher: the first entry has index 0 and id 1.
QList<Destination> destinations()
{
    // destinationReasons() tests indexes 3 and 4 by number, so China has to stay fourth and the
    // Hilton quota fifth; a new destination belongs at the end. In this table the traced entries
    // go with DIA and the untraced ones with DENTICAO.
    return {
        {QStringLiteral("MERCADO INTERNO"), false, QStringLiteral("DENTICAO")},
        {QStringLiteral("UNIÃO EUROPEIA"), true, QStringLiteral("DIA")},
        {QStringLiteral("LISTA TRACE - CHILE"), true, QStringLiteral("DIA")},
        {QStringLiteral("CHINA"), false, QStringLiteral("DENTICAO")},
        {QStringLiteral("COTA HILTON"), true, QStringLiteral("DIA")},
    };
}

// The sigla is the key under which descriptions and results are looked up, so it must be unique.
// destinationReasons() also compares it literally with CA, LE and ID; renaming one of these
// changes the results without a compile error.
QList<Reason> reasons()
{
    // The closing pair is visibleAtPen and active, and the pen offers a reason only if the first
    // is 1 and the second is not 0. CA with -1 is therefore offered, while SE (inactive) and DE
    // (not visible) are not, which leaves ten of the twelve.
    return {
        {QStringLiteral("BR"), 1, QStringLiteral("Brinco ausente ou ilegível"), 1, 1},
        {QStringLiteral("DV"), 2, QStringLiteral("DIA com dados divergentes"), 1, 1},
        {QStringLiteral("GV"), 3, QStringLiteral("GTA vencida"), 1, 1},
        {QStringLiteral("ID"), 4, QStringLiteral("Idade acima do limite do mercado"), 1, 1},
        {QStringLiteral("NC"), 5, QStringLiteral("Animal não cadastrado na base de rastreabilidade"), 1, 1},
        {QStringLiteral("PV"), 6, QStringLiteral("Propriedade fora da lista de exportação"), 1, 1},
        {QStringLiteral("QT"), 7, QStringLiteral("Quarentena não cumprida"), 1, 1},
        {QStringLiteral("VA"), 8, QStringLiteral("Vacinação não comprovada"), 1, 1},
        {QStringLiteral("LE"), 9, QStringLiteral("Lesão ou contusão"), 1, 1},
        {QStringLiteral("CA"), 10, QStringLiteral("Carência de medicamento não cumprida"), 1, -1},
        {QStringLiteral("SE"), 11, QStringLiteral("Sexo divergente da GTA"), 1, 0},
        {QStringLiteral("DE"), 12, QStringLiteral("Dentição incompatível com a idade"), 0, 1},
    };
}

// Tries each destination against each reason and adds a row only where that market records a
// result. The three traced markets get 12 rows each, the home market 2 and China 3, so 41 in
// total. A pair without a row is normal: DemoMasterData::result() answers "EX" for it.
QList<DestinationReason> destinationReasons()
{
    QList<DestinationReason> out;
    // Fetched once ahead of the loops, because each call builds its list anew.
    const QList<Reason> all = reasons();
    const QList<Destination> dest = destinations();
    for (int d = 0; d < dest.size(); ++d) {
        // The active and visibleAtPen flags are not consulted, so SE and DE get rows too.
        for (const Reason& r : all) {
            if (dest[d].traced) {
                // Export markets send a disqualified animal to the home market; a bruise only
                // trims the carcass and does not disqualify it.
                const bool bruise = r.sigla == QLatin1String("LE");
                // The home market is the fallback; the test below replaces it for one pair only.
                QString result = QStringLiteral("MI");
                // An animal too old for the Hilton quota can still go to the European Union: index
                // 4 with ID gives UE, whereas indexes 1 and 2 with ID keep MI.
                if (r.sigla == QLatin1String("ID") && d == 4)
                    result = QStringLiteral("UE");
                // For the European Union, GV gives {1, GV, MI, 1} and LE gives {1, LE, AP, 0}. The
                // 0 keeps the bruise out of the lookup behind DemoMasterData::result(), which
                // holds disqualifying rows only.
                out.append({d, r.sigla, bruise ? QStringLiteral("AP") : result, bruise ? 0 : 1});
            } else if (r.sigla == QLatin1String("CA") || r.sigla == QLatin1String("LE")) {
                // Markets without tracing ignore faults of tags and papers, but an unmet medicine
                // withdrawal period and a bruise both disqualify here, the bruise unlike in the
                // traced branch.
                out.append({d, r.sigla, QStringLiteral("CD"), 1});
            } else if (r.sigla == QLatin1String("ID") && d == 3) {
                // China is untraced yet has an age limit, so it gets this one row more than the
                // home market.
                out.append({d, r.sigla, QStringLiteral("MI"), 1});
            }
        }
    }
    return out;
}

} // namespace devdb::catalog
