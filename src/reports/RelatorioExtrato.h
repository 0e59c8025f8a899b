#pragma once

#include "reports/GeradorRelatorio.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

class ConexaoFirebird;

// What the person chose in the bank statement's dialog (or on the command
// line).
struct OpcoesExtrato
{
    QDate inicio;
    QDate fim;
    bool porConta = true;       // "Conta Numero..." (else "Contas do Banco...")
    QString conta;              // editconta; blank: every account
    QString banco;              // editbanco; blank: every bank
    QChar ordem = QLatin1Char('C'); // "Cheque" or "Valor"
    bool quebraPagina = false;  // chpage
    bool semCaixa = false;      // CHCAIXA: no treasury/cash accounts (3111...)
    bool semDesconto = false;   // checkdesconto: no discount entries
};

// The arguments of the procedure EXTRATO for a choice: the account and the
// bank ("%" for all), the order letter and the discount flag; and whether
// the treasury and cash accounts are left out.
struct ArgumentosExtrato
{
    QString conta;
    QString banco;
    QString ordem;
    QString desconto;
    bool semCaixa = false;

    QVariantList parametros(const QDate &inicio, const QDate &fim) const;
    bool operator==(const ArgumentosExtrato &) const = default;
};

// "EXTRATO DE CONTAS CORRENTES": every movement of the bank and cash
// accounts in a period with its running balance, account by account, with
// the opening balance ("Saldo Anterior") and the closing one ("Saldo
// Atual"), from the accounting system's procedure EXTRATO. An account or a
// bank typed must exist exactly as typed; "%" and "_" are never patterns.
class RelatorioExtrato : public GeradorRelatorio
{
public:
    ResultadoRelatorio gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo) override;
    static ResultadoRelatorio gera(ConexaoFirebird &conexao, const OpcoesExtrato &opcoes, Dialogo &dialogo);

    static ArgumentosExtrato argumentos(const OpcoesExtrato &opcoes);
    // The statement, its parameters bound in the order of ArgumentosExtrato::parametros.
    static QString sql(bool semCaixa);

    // A date edit's text is empty: blank, "/  /" or "00/00/0000".
    static bool dataVazia(const QString &texto);
    // The date of an edit's text "dd/mm/yyyy"; nullopt when it is not a real date.
    static std::optional<QDate> leData(const QString &texto);

    static bool contaExiste(ConexaoFirebird &conexao, const QString &conta);
    static bool bancoExiste(ConexaoFirebird &conexao, const QString &banco);

    static QString titulo() { return QStringLiteral("EXTRATO DE CONTAS CORRENTES"); }
    static QString mensagemDataInicial() { return QStringLiteral("Entre com a data inicial"); }
    static QString mensagemDataFinal() { return QStringLiteral("Entre com a data final"); }
    // A date typed that is not a real date, naming its field ("De:" or "Até:").
    static QString mensagemDataInvalida(const QString &campo, const QString &texto);
    static QString mensagemSemMovimento() { return QStringLiteral("Não existe movimentação no periodo especificado!"); }
    static QString mensagemContaInexistente(const QString &conta);
    static QString mensagemBancoInexistente(const QString &banco);
    static QString perguntaCadastrarBanco() { return QStringLiteral("Banco não cadastrado! Deseja cadastrar?"); }
};
