#pragma once
// How a grid shows one field of its query: caption, kind of cell, width, band, whether the user may
// change it, its colours and its footer summary.

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

namespace widgets {

struct GridColumn {
    enum class Kind {
        Text,
        CheckBox, // ticked when the field holds checkedValue; a tick writes checkedValue / uncheckedValue
        Memo,     // several lines, shown wrapped
        PickList, // one of pickValues, shown by its caption in pickItems
    };
    enum class Summary { None, Count, Sum };

    QString name;      // the column's own name, by which screens find it
    QString fieldName;
    QString caption;
    Kind kind = Kind::Text;
    int width = 80;
    // The column takes a share of the width the grid has beyond its columns' widths (a name or a
    // description longer than the design's width), the others keep theirs; never narrower than
    // its width.
    bool stretch = false;
    bool visible = true;
    bool readOnly = false;
    int band = -1; // index into the grid's bands; -1 for none
    Qt::Alignment alignment;                        // empty: numbers right, the rest left
    Qt::Alignment headerAlignment = Qt::AlignCenter;

    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    QString checkedText;   // written beside the box ("R"); none when empty
    QString uncheckedText; // ("NR")
    // A change in the cell is posted at once instead of when the row is left.
    bool immediatePost = false;

    QStringList pickItems;
    QStringList pickValues; // empty: the items are the values

    // How the cells show their values: for numbers a display mask of NumberFormat ("#,##0.00"), in
    // the user's locale; for dates Qt's date-time syntax. Empty: the field's own display format.
    QString displayFormat;
    // Texts that the statement writes in the register's own words, shown in the user's language
    // (the stored value is left as it is: filters and exports still see it).
    QHash<QString, QString> shownAs;

    QColor background; // of every cell of the column; invalid for the grid's own
    bool sortable = true;
    bool filterable = true;

    Summary summary = Summary::None;
    QString summaryFormat; // a display mask of NumberFormat ("0 registros", "#,##0")
    Qt::Alignment summaryAlignment = Qt::AlignCenter;

    static GridColumn text(const QString& fieldName, const QString& caption, int width = 80)
    {
        GridColumn c;
        c.fieldName = fieldName;
        c.caption = caption;
        c.width = width;
        return c;
    }
    static GridColumn checkBox(const QString& fieldName, const QString& caption, int width = 50)
    {
        GridColumn c = text(fieldName, caption, width);
        c.kind = Kind::CheckBox;
        return c;
    }
};

} // namespace widgets
