#pragma once
// Named statement parameters, as the screens write them: a colon followed by a name made of
// letters, digits and underscores. Names are matched without regard to case. A name that appears
// more than once in a statement is one parameter with one value.

#include "Value.h"

#include <QList>
#include <QStringList>

namespace db {

struct Param {
    QString name;
    ParamType type = ParamType::Unknown;
    QVariant value; // null QVariant = NULL

    bool isNull() const;
};

class Params {
public:
    Params() = default;

    // The parameter of that name, or nullptr.
    const Param* find(const QString& name) const;
    Param* find(const QString& name);
    // The parameter of that name, appended (untyped, null) when missing.
    Param& operator[](const QString& name);
    bool contains(const QString& name) const { return find(name) != nullptr; }

    Params& setText(const QString& name, const QString& v);
    Params& setInteger(const QString& name, qint64 v);
    Params& setFloat(const QString& name, double v);
    Params& setDateTime(const QString& name, const QDateTime& v);
    Params& setBlob(const QString& name, const QByteArray& v);
    Params& setNull(const QString& name, ParamType type = ParamType::Unknown);
    // Type taken from the QVariant (QString, integers, double, QDateTime/QDate, QByteArray).
    Params& setValue(const QString& name, const QVariant& v);

    // Replaces the list by one parameter per name, in that order, keeping type and value of the
    // names that were already there (a statement whose text changed keeps its surviving values).
    void rebuild(const QStringList& names);

    void clear() { m_list.clear(); }
    int size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    const QList<Param>& list() const { return m_list; }
    QList<Param>::const_iterator begin() const { return m_list.begin(); }
    QList<Param>::const_iterator end() const { return m_list.end(); }
    Param& at(int i) { return m_list[i]; }
    const Param& at(int i) const { return m_list[i]; }

private:
    QList<Param> m_list;
};

// Parameter names of a statement, each once, in order of first appearance. Names inside comments
// count (the screens rely on it); names inside quoted strings do not; "::" is an escaped literal
// colon and never starts a parameter.
QStringList findParamNames(const QString& sql);

// The value as it is sent to a backend: typed by the parameter's type (or the QVariant's when
// Unknown), with empty text turned into NULL. Throws DbError when the value cannot take the type.
QVariant boundValue(const Param& p);
ParamType effectiveType(const Param& p);
// The type a value of that QVariant type is bound as.
ParamType paramTypeOf(const QVariant& v);

} // namespace db
