#pragma once
// A grouping of a report's rows by the value of one field: consecutive rows with the same value
// form a group, with a header band before its rows and a footer band after them.

#include <QString>

namespace printing {

class ReportBand;

struct ReportGroup {
    QString name;
    QString fieldName;
    ReportBand* header = nullptr;
    ReportBand* footer = nullptr;
    // Each group begins on a page of its own (the first one does not leave a page empty).
    bool newPage = false;
    // The header is printed again at the top of a page on which the group goes on.
    bool reprintHeader = false;
};

} // namespace printing
