#pragma once
// The values of the last DIA row saved on the GTA screen, handed to the next new DIA row as its
// defaults. Each member holds a database value or null.

#include <QVariant>

namespace lots {

struct TRegistroDIA {
    QVariant sexo;
    QVariant dataNascimento;
    QVariant idadeMeses;
    QVariant idRaca;
    QVariant idDia;
    QVariant transferir;

    void clear() { *this = TRegistroDIA{}; }
};

} // namespace lots
