#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class GeradorRelatorio;

// The lists a report is launched from.
enum class ListaRelatorios { Anexos, Regionais, LC101, Utilitarios };

// How the list launches it: the report window runs at once under a waiting
// window (Automatico) or is a dialog of its own where the person chooses and
// prints (Dialogo). "..." entries launch nothing.
enum class LancamentoRelatorio { Nenhum, Automatico, Dialogo };

// What the report window's Tag carries.
enum class ConteudoTag { Nenhum, Mes, Bimestre, Anual };

enum SaidaRelatorio { SaidaPdf = 0x1, SaidaPlanilha = 0x2 };

// An option of a report's own (`lumar-cli report NOME --unit 0201001`).
struct OpcaoRelatorio
{
    QString nome;      // without the dashes: "unit"
    QString valor;     // the placeholder of its value: "CODIGO"
    QString descricao;
    // The message when the value is refused (empty: accepted).
    std::function<QString(const QString &)> verifica;
};

// One entry of a report list: the report it launches and how.
struct DefinicaoRelatorio
{
    QString nome;           // name on the command line; empty for "..." entries
    QString classe;         // the report window's class ("TFrmAnexo_II")
    ListaRelatorios lista = ListaRelatorios::Anexos;
    int entrada = 0;        // row of the list
    QString anexo;          // caption of column "ANEXOS"
    QString demonstrativo;  // caption of column "DEMONSTRATIVO"
    LancamentoRelatorio lancamento = LancamentoRelatorio::Nenhum;
    bool exigeMes = false;
    ConteudoTag tag = ConteudoTag::Nenhum;
    bool passaPeriodo = false; // DTAINICIO and DTAFIM are given
    bool filtroEntidade = false;
    QList<OpcaoRelatorio> opcoes;
    int saidas = SaidaPdf;
    // Makes the report's core class; empty while the report is not available.
    std::function<std::unique_ptr<GeradorRelatorio>()> fabrica;

    bool disponivel() const { return bool(fabrica); }
    bool reticencias() const { return lancamento == LancamentoRelatorio::Nenhum && lista != ListaRelatorios::Utilitarios; }
    // What the command line must be given: "mês", "mês ou período" or "nenhum".
    QString necessidade() const;
    const OpcaoRelatorio *opcao(const QString &nome) const;
    // The template file name: "TCEPE_" + the class without its leading T + ".RTM".
    QString arquivoModelo() const;
};
