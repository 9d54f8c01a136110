/*
 * Lists the recorded accounting inconsistencies in a read-only grid and prints them from the same
 * query. The constructor does the whole setup: it fixes the company and period texts, hands the
 * query to the report, opens it, and only then builds the columns and attaches the grid. Printing
 * starts at the print button, and the report's beforePrint hook comes back to the window for the
 * two texts. The factory lets the host create these windows through its own dialog interface.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "db/ConnectionProxy.h"
#include "db/Query.h"
#include "host/DbRoutines.h"
#include "host/FormatSettings.h"
#include "host/Globals.h"
#include "widgets/DBGrid.h"
#include "widgets/DataSource.h"
#include "widgets/ErrorReporter.h"

#include <QRegularExpression>
#include <QVBoxLayout>

namespace printing {

namespace {

// The first 250 characters of the error go to the grid under the name DESCRICAO, after every
// column of the table.
constexpr char InconsistenciaSql[] = R"(select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from tavro_fis.inconsistencia_contabilizacao i
 order by i.data, i.especie)";

} // namespace

// The data source is built from the query, so Q_Inconsistencia must stay declared ahead of
// DS_Inconsistencia in the class. The report goes away with the members, before the base class
// deletes the window's child objects.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : framework::TF_Single_Form5(parent)
    , Q_Inconsistencia(new db::Query(&host::Database1(), this))
    , DS_Inconsistencia(new widgets::DataSource(Q_Inconsistencia, this))
    , cxGrid1DBTableView1(new widgets::DBGrid(this))
    , B_Imprime(new framework::ToolBarButton(QStringLiteral("B_Imprime"), framework::Glyph::Imprime))
    , m_relatorio(std::make_unique<RelatorioInconsistencia>())
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(760, 420);

    Panel_ToolBar()->insertWidget(B_Sair, B_Imprime);
    connect(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSql(QString::fromUtf8(InconsistenciaSql));
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setEditingEnabled(false);
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1DBTableView1);

    // Both texts are taken once, at construction, so a window left open past midnight still prints
    // the date on which it was created.
    sEmpresaContabil = host::NomeEmpresa(host::EmpresaAtual().toDouble());
    const QString today = host::FormatSettings::dateToText(host::DataServidor().date());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;

    m_relatorio->setDataSet(Q_Inconsistencia);
    // The hook holds a bare pointer to the window; the window owns the report, so the pointer
    // lasts as long as the report does.
    m_relatorio->beforePrint = [this] { RelatorioBeforePrint(); };

    retranslateUi();
    // The query opens first because bindDescriptionColumn looks through the field names of its
    // result, and the columns are in place before the grid receives its data.
    Q_Inconsistencia->open();
    bindDescriptionColumn();
    cxGrid1DBTableView1->setDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->setFooterVisible(true);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    framework::TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
}

void TF_ProcessarContabilizacaoInconsistencia::bindDescriptionColumn()
{
    // The table has a DESCRICAO column of its own, which the select's DESCRICAO follows; the
    // dataset names the later one DESCRICAO_1. The grid shows the cut error text: the last of them.
    QString description = QStringLiteral("DESCRICAO");
    static const QRegularExpression repeated(QStringLiteral("^DESCRICAO(_\\d+)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The loop has no break, so the last match wins: from DESCRICAO, DESCRICAO_ERRO and
    // DESCRICAO_1 it keeps DESCRICAO_1. DESCRICAO_ERRO does not match, since only digits may
    // follow the underscore.
    for (const QString& name : Q_Inconsistencia->fieldNames())
        if (repeated.match(name).hasMatch())
            description = name;

    widgets::GridColumn empresa = widgets::GridColumn::text(QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), 90);
    empresa.summary = widgets::GridColumn::Summary::Count;
    empresa.summaryFormat = QStringLiteral("Total:,0");
    cxGrid1DBTableView1->setColumns({
        empresa,
        widgets::GridColumn::text(QStringLiteral("DATA"), tr("Data"), 80),
        widgets::GridColumn::text(QStringLiteral("CHAVE"), tr("Chave"), 70),
        widgets::GridColumn::text(QStringLiteral("ESPECIE"), tr("Espécie"), 70),
        widgets::GridColumn::text(QStringLiteral("DOCUMENTO"), tr("Documento"), 100),
        widgets::GridColumn::text(description, tr("Descrição"), 300),
    });
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    m_relatorio->QRLEmpresa->text = sEmpresaContabil;
    m_relatorio->QRLPeriodo->text = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    widgets::ErrorReporter::guard([this] { m_relatorio->print(this); });
}

host::AccountingInconsistencyDialogFactory TF_ProcessarContabilizacaoInconsistencia::factory()
{
    return [] { return std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(); };
}

} // namespace printing
