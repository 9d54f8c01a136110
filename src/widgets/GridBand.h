#pragma once
// A band of a banded grid: a caption over the columns that name it, drawn above their titles.

#include <QString>

namespace widgets {

struct GridBand {
    QString caption;
    bool bold = false;
};

} // namespace widgets
