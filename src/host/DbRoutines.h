#pragma once
// The small database questions that every screen asks: the server's clock, the session's user and
// company, the next value of a sequence, one value or one row looked up by key, and the per-session
// selection list TAVRO.CLAUSULA_IN. Each routine runs its own short-lived query on the shared
// connection (Database1) and keeps nothing between calls. Database errors leave the routines as
// they come, for the error dialog.

#include "db/SqlParams.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

namespace host {

// The hand-over of connection parameters that the host left in its session table: one
// "NAME=value" line per row whose name starts with "*BDE*" (the marker removed), each line
// followed by a line break. The rows are deleted afterwards, also when none was read.
QString LeParametrosSessao();

// The database server's date and time.
QDateTime DataServidor();
// The database user of the session.
QString UsuarioBanco();
// The session's current company, as an integer.
QVariant EmpresaAtual();
// Name of a company in upper case; "<Todas>" for 0 or less without asking the database; empty for
// a code that matches no company.
QString NomeEmpresa(double codigoEmpresa);
// Logo of the session's current company; a null image when there is none or it cannot be read.
QImage LogotipoEmpresa();
// Next value of a sequence. Any failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequenceName);

// The first column of the row of table whose keyColumn equals keyValue (compared as text), under
// the extra condition when one is given; null when there is no such row. Table, column and extra
// condition are statement text written by the calling screen, never values typed by the user.
QVariant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                    const QString& extra, const QVariant& keyValue);
// The same row, whole: one parameter per column (named after it, of its type) holding the value as
// text, empty text for null; none when there is no such row. The key is bound in its own type.
std::unique_ptr<db::Params> BuscaRegistro(const QString& table, const QString& columns, const QString& keyColumn,
                                          const QVariant& keyValue, const QString& extra);

// Empties one key of the selection list.
void LimpaClausulaIn(int chave);
// Adds a value under a key of the selection list, into the column of its type: NUMERO for int,
// short, unsigned char, float and double; DATA for QDate and QDateTime; CARACTER for QString.
// Anything else (null, bool, 64-bit and unsigned integers, bytes, lists) raises
// "Tipo de dado inválido!" before any database work.
void InsereClausulaIn(int chave, const QVariant& value);

// Whole months from dataNascimento to dataBase (the later date), as the server counts them; both
// are taken as dates without time. Any failure gives 0, without a message: an age that cannot be
// worked out is no reason to stop the typing of a DIA.
int MesesEntreDatas(const QDate& dataBase, const QDate& dataNascimento);

} // namespace host
