#pragma once
// The pre-summary import of the GTA screen: "Importar Pré-Sumário" picks a pre-summary (a PDF,
// turned into text by the Pdf2Txt converter beside the host program, or the text itself), and
// every DIA line of it becomes a new row of TAVRO_PEC.DIA, spread over the permits of the purchase
// order from the permit on the screen on, each filled up to the head count it covers.
//
// PreSumarioImportador does the reading and the writing and knows no widget; PreSumarioImport is
// the button's side: the file dialog, the converter, the progress, the messages.

#include "PreSumarioReader.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <functional>

class QFileDialog;


namespace db {
class Connection;
class Query;
} // namespace db

namespace lots {

class TF_LotesRastreadosD7Detalhe;

class PreSumarioImportador {
public:
    // A line that was not imported, and why. Duplicates are not failures: they are skipped.
    struct Falha {
        int linha = 0;
        QString texto;
        QString motivo;
    };
    struct Resultado {
        int encontradas = 0;       // DIA lines in the text (imported, duplicates and refused)
        int importadas = 0;        // DIAs written (and kept: committed)
        int duplicadas = 0;
        QList<Falha> falhas;       // in the order of the file, the first MaxListadas of them
        int recusadas = 0;         // DIA lines refused, all of them
        QString ultimoMotivo;      // the reason of the last one
        // A file of a hundred thousand lines that no permit has room for would otherwise keep
        // (and list) every one of them.
        static constexpr int MaxListadas = 1000;
        void recusa(Falha falha)
        {
            ++recusadas;
            ultimoMotivo = falha.motivo;
            if (falhas.size() < MaxListadas)
                falhas.append(std::move(falha));
        }
        bool cancelada = false;    // the user stopped it; what came before is kept
        int ultimaLinha = 0;       // the last line looked at
        bool conexaoPerdida = false; // the transaction was lost: nothing of this file was kept
        QString erroConexao;
        // The database's own failure that stopped the import (a full disk, a database that takes no
        // writes, a busy one), in the user's words; nothing of this file was kept.
        QString falhaBanco;
    };
    // Called before each line with the count of lines read before it and how far the reading is
    // (of total, in the source's units: lines or bytes); false stops the import.
    using Progresso = std::function<bool(int feitas, qint64 lido, qint64 total)>;
    // Gives the next line of the text (kept until the next call); null at its end.
    using Fonte = std::function<const PreSumarioReader::Line*()>;

    // The permits of the order ordemCompra, starting with idGta.
    PreSumarioImportador(db::Connection& conn, qint64 ordemCompra, qint64 idGta);
    ~PreSumarioImportador();

    // The permits to fill, one row per permit and lot sequence, current permit first.
    db::Query* const Q_ProximoGTALote;

    // The age is read with this number format (the user's by default).
    void setLocale(const QLocale& locale) { m_locale = locale; }
    // The day the ages are compared with the birth dates on (today unless set).
    void setDataReferencia(const QDate& dia) { m_dia = dia; }

    // Writes the DIA lines in one transaction on the connection (which must have none open): a
    // failing line undoes only its own row; cancelling keeps the lines before it.
    Resultado importa(const QList<PreSumarioReader::Line>& linhas, const Progresso& progresso = {});
    // The same over lines read one at a time; progress in the units of total.
    Resultado importa(const Fonte& fonte, qint64 total, const std::function<qint64()>& lido,
                      const Progresso& progresso = {});

    static const QString kProximoGTALote;
    static const QString kVerificaDIA;
    static const QString kTravaGTAs;
    static const QString kInsereDIA;
    static const QString kInsereDIASeNovo;

private:
    db::Connection& m_conn;
    qint64 m_ordem;
    qint64 m_gta;
    QLocale m_locale;
    QDate m_dia;
};

class PreSumarioImport : public QObject {
    Q_OBJECT
public:
    explicit PreSumarioImport(TF_LotesRastreadosD7Detalhe& tela);
    ~PreSumarioImport() override;

    // The converter and the library it loads. On this platform the converter is a program without
    // extension beside the host program, and its PDF library is found the way the dynamic loader
    // finds it (or beside the converter).
    static QString nomeConversor();
    static QString nomeBiblioteca();

    // Where the host program and the converter are; the host program's folder unless set.
    QString pastaPrograma() const;
    void setPastaPrograma(const QString& pasta) { m_pasta = pasta; }
    void setNomeBiblioteca(const QString& nome) { m_biblioteca = nome; }
    // The day the ages are compared with the birth dates on (today unless set).
    void setDataReferencia(const QDate& dia) { m_dia = dia; }
    // How long the converter may run before it is stopped and the conversion counts as failed.
    int limiteConversorMs() const { return m_limiteConversorMs; }
    void setLimiteConversorMs(int ms) { m_limiteConversorMs = ms; }

    // The file dialog: filters for text and PDF, the PDF preselected.
    QFileDialog* OpenDialog1();
    // The progress of the import under way (null when none).
    QProgressDialog* progresso() const { return m_progresso; }

    void B_ImportarPreSumarioClick();
    // documento: the file the user chose, named in the messages (the text itself when empty)
    void ImportaArquivoPreSumario(const QString& arquivoTexto, const QString& documento = QString());

    const PreSumarioImportador::Resultado& ultimoResultado() const { return m_resultado; }

signals:
    // Before each line is imported, with the count of lines read before it; the progress dialog
    // is up.
    void linhaImportando(int indice);

private:
    void verificaConversor() const;
    bool bibliotecaEncontrada() const;
    void recarregaDia();
    void mostraFalhas();
    void mostraResultado(const QString& documento);

    TF_LotesRastreadosD7Detalhe& m_tela;
    QString m_pasta;
    QString m_biblioteca;
    // A pre-summary of a few thousand animals converts in seconds; a converter still running
    // after this is stuck, and the screen is blocked while it runs.
    int m_limiteConversorMs = 120000;
    QFileDialog* m_dialogo = nullptr;
    QPointer<QProgressDialog> m_progresso;
    QDate m_dia;
    PreSumarioImportador::Resultado m_resultado;
};

} // namespace lots
