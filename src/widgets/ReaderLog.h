#pragma once
// What the DIA reader received and what became of each reading, for support staff looking into a
// reader that "reads nothing": logging category "tavro.reader", off by default, switched on with
//   QT_LOGGING_RULES="tavro.reader.debug=true"
// The port's opening, loss and reopening, each packet as it came (escaped), and the outcome of each.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTavroReader)
