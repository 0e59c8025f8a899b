#include "reports/RelatorioExtrato.h"

#include "reports/AnexoOrcamentario.h"
#include "reports/CabecalhoTribunal.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/Tdm.h"

#include <QRegularExpression>

namespace {

const QString ATENCAO = QStringLiteral("Atenção");

bool existe(ConexaoFirebird &conexao, const QString &sql, const QString &valor)
{
    Consulta q(conexao, sql.arg(AnexoOrcamentario::parametroTexto(valor)));
    q.parametro(0, valor);
    q.abre();
    const bool achou = q.proximo();
    q.fecha();
    return achou;
}

QString texto(const Consulta &q, int c)
{
    return q.nulo(c) ? QString() : q.texto(c).trimmed();
}

}

QVariantList ArgumentosExtrato::parametros(const QDate &inicio, const QDate &fim) const
{
    return {conta, banco, inicio, fim, ordem, desconto};
}

ArgumentosExtrato RelatorioExtrato::argumentos(const OpcoesExtrato &o)
{
    ArgumentosExtrato a;
    const QString conta = o.conta.trimmed();
    const QString banco = o.banco.trimmed();
    a.conta = o.porConta && !conta.isEmpty() ? conta : QStringLiteral("%");
    a.banco = !o.porConta && !banco.isEmpty() ? banco : QStringLiteral("%");
    a.ordem = o.ordem.toUpper() == u'V' ? QStringLiteral("V") : QStringLiteral("C");
    a.desconto = o.semDesconto ? QStringLiteral("D") : QString();
    a.semCaixa = o.semCaixa;
    return a;
}

QString RelatorioExtrato::sql(bool semCaixa)
{
    return QStringLiteral("SELECT A.*, C.AGENCIA  FROM EXTRATO(?, ?, ?, ?, 'A', ?, ?) A ")
           + (semCaixa ? QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA WHERE C.BALCO NOT LIKE '3111%' ")
                       : QStringLiteral(" INNER JOIN DESCON C ON A.CONTA = C.CONTA "));
}

bool RelatorioExtrato::dataVazia(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == u"/  /" || t == u"00/00/0000";
}

std::optional<QDate> RelatorioExtrato::leData(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

bool RelatorioExtrato::contaExiste(ConexaoFirebird &conexao, const QString &conta)
{
    return existe(conexao, QStringLiteral("SELECT CONTA FROM DESCON WHERE CONTA = %1"), conta);
}

bool RelatorioExtrato::bancoExiste(ConexaoFirebird &conexao, const QString &banco)
{
    return existe(conexao, QStringLiteral("SELECT NOME FROM BANCOS WHERE BANCO = %1"), banco);
}

QString RelatorioExtrato::mensagemDataInvalida(const QString &campo, const QString &texto)
{
    return QStringLiteral("A data em \"") + campo + QStringLiteral("\" não é uma data válida: ") + texto.trimmed()
           + QStringLiteral("\rDigite dia/mês/ano, por exemplo 01/03/2015.");
}

QString RelatorioExtrato::mensagemContaInexistente(const QString &conta)
{
    return QStringLiteral("Conta não cadastrada: ") + conta;
}

QString RelatorioExtrato::mensagemBancoInexistente(const QString &banco)
{
    return QStringLiteral("Banco não cadastrado! (") + banco + u')';
}

ResultadoRelatorio RelatorioExtrato::gera(Tdm &dm, const ParametrosRelatorio &p, Dialogo &dialogo)
{
    OpcoesExtrato o;
    o.inicio = p.inicio;
    o.fim = p.fim;
    const bool temConta = p.opcoes.contains(QStringLiteral("account"));
    const bool temBanco = p.opcoes.contains(QStringLiteral("bank"));
    if (temConta && temBanco) {
        dialogo.mensagem(QStringLiteral("Use --account ou --bank, não os dois."), ATENCAO);
        return ResultadoRelatorio::recusa();
    }
    o.porConta = !temBanco;
    o.conta = p.opcao(QStringLiteral("account"));
    o.banco = p.opcao(QStringLiteral("bank"));
    // An account or bank given and left blank is refused rather than read as "all".
    if ((temConta && o.conta.trimmed().isEmpty()) || (temBanco && o.banco.trimmed().isEmpty())) {
        dialogo.mensagem(temConta ? QStringLiteral("--account precisa do número da conta.")
                                  : QStringLiteral("--bank precisa do código do banco."),
                         ATENCAO);
        return ResultadoRelatorio::recusa();
    }
    if (p.opcao(QStringLiteral("order")).compare(u"valor", Qt::CaseInsensitive) == 0)
        o.ordem = QLatin1Char('V');
    o.quebraPagina = p.opcoes.contains(QStringLiteral("page-per-account"));
    o.semCaixa = p.opcoes.contains(QStringLiteral("no-cash"));
    o.semDesconto = p.opcoes.contains(QStringLiteral("no-discounts"));
    return gera(dm.Conexao, o, dialogo);
}

ResultadoRelatorio RelatorioExtrato::gera(ConexaoFirebird &conexao, const OpcoesExtrato &o, Dialogo &dialogo)
{
    if (!o.inicio.isValid()) {
        dialogo.mensagem(mensagemDataInicial(), ATENCAO);
        return ResultadoRelatorio::recusa();
    }
    if (!o.fim.isValid()) {
        dialogo.mensagem(mensagemDataFinal(), ATENCAO);
        return ResultadoRelatorio::recusa();
    }
    const ArgumentosExtrato a = argumentos(o);
    // What was typed is one account or one bank, never a pattern.
    const bool umaConta = a.conta != u"%" || o.conta.trimmed() == u"%";
    const bool umBanco = a.banco != u"%" || (!o.porConta && o.banco.trimmed() == u"%");
    if (umaConta && !contaExiste(conexao, o.conta.trimmed())) {
        dialogo.mensagem(mensagemContaInexistente(o.conta.trimmed()), ATENCAO);
        return ResultadoRelatorio::recusa();
    }
    if (umBanco && !bancoExiste(conexao, o.banco.trimmed())) {
        dialogo.mensagem(mensagemBancoInexistente(o.banco.trimmed()), ATENCAO);
        return ResultadoRelatorio::recusa();
    }

    const CabecalhoTribunal cabecalho = CabecalhoTribunal::le(conexao);
    Relatorio r;
    cabecalho.preenche(r, {}, titulo(),
                       QStringLiteral("Periodo de ") + o.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                           + QStringLiteral(" ate ") + o.fim.toString(QStringLiteral("dd/MM/yyyy")));
    r.setAssinaturas({});
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaColuna(QStringLiteral("NLanc"), 0.9, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Dtlan"), 1.1, Relatorio::Formato::Data);
    r.adicionaColuna(QStringLiteral("Ordem"), 0.9, Relatorio::Formato::Inteiro);
    r.adicionaColuna(QStringLiteral("Cheque"), 1.2);
    r.adicionaColuna(QStringLiteral("Histórico"), 6.0);
    r.adicionaColuna(QStringLiteral("Debito"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Crédito"), 1.6, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Saldo"), 1.7, Relatorio::Formato::Moeda);

    Consulta q(conexao, sql(a.semCaixa));
    const QVariantList parametros = a.parametros(o.inicio, o.fim);
    for (int i = 0; i < parametros.size(); ++i)
        q.parametro(i, parametros.at(i));
    AnexoOrcamentario::abre(q, dialogo);
    const bool semLinhas = !q.aberta();
    const int cNlanc = q.aberta() ? q.coluna(QStringLiteral("NLANC")) : 0;
    const int cConta = q.aberta() ? q.coluna(QStringLiteral("CONTA")) : 0;
    const int cCheqn = q.aberta() ? q.coluna(QStringLiteral("CHEQN")) : 0;
    const int cData = q.aberta() ? q.coluna(QStringLiteral("DATA")) : 0;
    const int cHisto = q.aberta() ? q.coluna(QStringLiteral("HISTO")) : 0;
    const int cDebit = q.aberta() ? q.coluna(QStringLiteral("DEBIT")) : 0;
    const int cCredit = q.aberta() ? q.coluna(QStringLiteral("CREDIT")) : 0;
    const int cSaldo = q.aberta() ? q.coluna(QStringLiteral("SALDO")) : 0;
    const int cOrdpg = q.aberta() ? q.coluna(QStringLiteral("ORDPG")) : 0;
    const int cOrdcre = q.aberta() ? q.coluna(QStringLiteral("ORDCRE")) : 0;
    const int cNtransf = q.aberta() ? q.coluna(QStringLiteral("NTRANSF")) : 0;
    const int cBanco = q.aberta() ? q.coluna(QStringLiteral("BANCO")) : 0;
    const int cBancoNome = q.aberta() ? q.coluna(QStringLiteral("BANCONOME")) : 0;
    const int cTitco = q.aberta() ? q.coluna(QStringLiteral("TITCO")) : 0;
    const int cSaldoA = q.aberta() ? q.coluna(QStringLiteral("SALDOA")) : 0;
    const int cAgencia = q.aberta() ? q.coluna(QStringLiteral("AGENCIA")) : 0;

    const auto rotulo = [&r](const QString &texto, int primeira, const QList<Moeda> &valores) {
        QVariantList v;
        for (int i = 0; i < primeira; ++i)
            v << QVariant();
        for (const Moeda &m : valores)
            v << AnexoOrcamentario::celula(m);
        r.adicionaLinhaRotulo(texto, v);
    };

    QString contaAtual;
    bool abriu = false;
    Moeda debitos, creditos, saldo, totalDebitos, totalCreditos;
    const auto fechaConta = [&] {
        rotulo(QStringLiteral("Total . . "), 5, {debitos, creditos});
        rotulo(QStringLiteral("Saldo Atual . . . "), 7, {saldo});
        r.fechaGrupo();
    };
    int linhas = 0;
    while (q.aberta() && q.proximo()) {
        const QString conta = texto(q, cConta);
        const QString banco = texto(q, cBanco);
        // An account or bank typed is matched exactly, whatever it holds.
        if ((umaConta && conta != o.conta.trimmed()) || (umBanco && banco != o.banco.trimmed()))
            continue;
        ++linhas;
        if (!abriu || conta != contaAtual) {
            if (abriu)
                fechaConta();
            abriu = true;
            contaAtual = conta;
            debitos = creditos = Moeda();
            saldo = q.nulo(cSaldoA) ? Moeda() : q.moeda(cSaldoA);
            r.iniciaGrupo(QStringList{QStringLiteral("Banco: ") + banco + u' ' + texto(q, cBancoNome)
                                          + QStringLiteral("      Agência: ") + texto(q, cAgencia)
                                          + QStringLiteral("      Conta: ") + conta + QStringLiteral(" - ")
                                          + texto(q, cTitco)},
                          o.quebraPagina);
            rotulo(QStringLiteral("Saldo Anterior . . . "), 7, {saldo});
        }
        const Moeda debito = q.nulo(cDebit) ? Moeda() : q.moeda(cDebit);
        const Moeda credito = q.nulo(cCredit) ? Moeda() : q.moeda(cCredit);
        debitos += debito;
        creditos += credito;
        totalDebitos += debito;
        totalCreditos += credito;
        saldo = q.nulo(cSaldo) ? Moeda() : q.moeda(cSaldo);
        QVariant ordem;
        for (int c : {cOrdpg, cOrdcre, cNtransf})
            if (!q.nulo(c) && q.inteiro(c) != 0) {
                ordem = q.inteiro(c);
                break;
            }
        r.adicionaLinha({q.nulo(cNlanc) ? QVariant() : QVariant(q.inteiro(cNlanc)), q.data(cData), ordem,
                         texto(q, cCheqn), texto(q, cHisto), AnexoOrcamentario::celula(debito),
                         AnexoOrcamentario::celula(credito), AnexoOrcamentario::celula(saldo)});
    }
    if (q.aberta())
        q.fecha();
    if (abriu)
        fechaConta();
    if (linhas == 0 && !(semLinhas && AnexoOrcamentario::somenteConsultas)) {
        dialogo.mensagem(mensagemSemMovimento(), ATENCAO);
        return ResultadoRelatorio::recusa();
    }
    rotulo(QStringLiteral("Total Geral . . "), 5, {totalDebitos, totalCreditos});
    ResultadoRelatorio resultado;
    resultado.relatorios << r;
    return resultado;
}
