/*
 * Produces the cover letter that sends the month's reports to the court. gera(Tdm) gathers the
 * month, year, number, date, addressee and letterhead choice from the options into a Carta, and
 * refuses with a message when a required value is missing or invalid. The static gera turns that
 * Carta into a text-only report.
 */
#include "reports/RelatorioOficio.h"

#include "reports/AnexoCaixa.h"
#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/RelatorioAnexoXI.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

using namespace AnexoOrcamentario;

QStringList RelatorioOficio::destinatarioPadrao()
{
    return {QStringLiteral("DO: Presidente da Câmara Municipal"), QStringLiteral("AO: Dr. Inspetor Regional"),
            QStringLiteral("       DD. Auditor de Contas Públicas do T.C.E."),
            QStringLiteral("       Inspetoria Regional do Tribunal de Contas do Estado de Pernambuco")};
}

QDate RelatorioOficio::leData(const QString &texto)
{
    // The pattern demands a two-digit day and month and a four-digit year, so other forms are
    // rejected before parsing. fromString then returns an invalid QDate for a day that does not
    // exist, such as day 31 of month 02.
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!forma.match(texto.trimmed()).hasMatch())
        return {};
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString RelatorioOficio::mensagemData(const QString &texto)
{
    return QStringLiteral("Data do ofício inválida: \"%1\". Digite no campo Data um dia que exista, no formato "
                          "dd/mm/aaaa.")
        .arg(texto.trimmed());
}

QString RelatorioOficio::corpo(int mes)
{
    // nomeMes comes from AnexoOrcamentario through the using directive; only its first 15
    // characters are kept.
    return QStringLiteral("          Em atenção a resolução TC nº 04/93, estamos encaminhando os Relatórios da Gestão "
                          "Orçamentária e Financeira referentes ao mês de ")
           + nomeMes(mes).left(15) + QStringLiteral(" do ano em curso.");
}

ResultadoRelatorio RelatorioOficio::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    Carta carta;
    carta.mes = AnexoCaixa::mesExigido(parametros, dialogo);
    // A zero month means mesExigido gave none, and the report is refused.
    if (!carta.mes)
        return ResultadoRelatorio::recusa();
    carta.exercicio = exercicio(dm.Conexao, parametros);
    // Only the key's presence is checked, so an empty number is accepted.
    if (!parametros.opcoes.contains(QStringLiteral("number"))) {
        dialogo.mensagem(QStringLiteral("Informe o Nº do Ofício (--number)."), MensagensRelatorio::titulo());
        return ResultadoRelatorio::recusa();
    }
    carta.numero = parametros.opcao(QStringLiteral("number"));
    const QString data = parametros.opcao(QStringLiteral("date"));
    // An empty "date" means today. Any other text must parse, or the letter is refused with that
    // text quoted.
    carta.data = data.isEmpty() ? QDate::currentDate() : leData(data);
    if (!carta.data.isValid()) {
        dialogo.mensagem(mensagemData(data), MensagensRelatorio::titulo());
        return ResultadoRelatorio::recusa();
    }
    // Any value other than exactly "no" prints for letterhead paper, which leaves out the court's
    // block.
    carta.papelTimbrado = parametros.opcao(QStringLiteral("letterhead-paper")) != u"no";
    carta.destinatario = destinatarioPadrao();
    // The defaults are replaced by the "destinatario" option split at line breaks, and both are
    // replaced by the file's lines when a file is given.
    if (parametros.opcoes.contains(QStringLiteral("destinatario")))
        carta.destinatario = parametros.opcao(QStringLiteral("destinatario")).split(u'\n');
    const QString arquivo = parametros.opcao(QStringLiteral("addressee-file"));
    if (!arquivo.isEmpty()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            dialogo.mensagem(QStringLiteral("Não foi possível ler o arquivo do destinatário \"%1\": %2")
                                 .arg(arquivo, f.errorString()),
                             MensagensRelatorio::titulo());
            return ResultadoRelatorio::recusa();
        }
        QTextStream in(&f);
        carta.destinatario = in.readAll().split(u'\n');
        // Trailing blank lines, such as the one left by a final newline, are dropped so no empty
        // addressee lines print.
        while (!carta.destinatario.isEmpty() && carta.destinatario.last().trimmed().isEmpty())
            carta.destinatario.removeLast();
    }
    ResultadoRelatorio r;
    r.relatorios << gera(dm.Conexao, carta);
    return r;
}

Relatorio RelatorioOficio::gera(ConexaoFirebird &conexao, const Carta &carta)
{
    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    // On letterhead paper the court's block is already printed.
    if (!carta.papelTimbrado)
        cabecalho.preenche(r, rotulo(), QString(), mesRef(carta.mes, carta.exercicio));
    r.setTitulo(QStringLiteral("Ofício GP Nº ") + carta.numero);
    r.setAssinaturas({{cabecalho.PREN, cabecalho.PRE}});
    // A line holding a single space is the spacer between the letter's blocks.
    r.adicionaTexto(QStringLiteral(" "));
    // The place-and-date line: the client's city, then the letter's date written out by
    // RelatorioAnexoXI::dataExtenso.
    r.adicionaTexto(AnexoCaixa::cidade(conexao) + QStringLiteral(", ") + RelatorioAnexoXI::dataExtenso(carta.data));
    r.adicionaTexto(QStringLiteral(" "));
    for (const QString &linha : carta.destinatario)
        r.adicionaTexto(linha);
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(QStringLiteral("ASSUNTO: Encaminha Relatórios,"), Relatorio::OpcaoLinha::Negrito);
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(QStringLiteral("          Senhor Inspetor"));
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(corpo(carta.mes));
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(QStringLiteral("          Sem mais para o momento, aproveito a oportunidade para renovar votos de "
                                   "estima e elevada admiração, colocando-nos a disposição para quaisquer "
                                   "esclarecimentos que se façam necessários."));
    r.adicionaTexto(QStringLiteral(" "));
    r.adicionaTexto(QStringLiteral("Atenciosamente,"));
    return r;
}
