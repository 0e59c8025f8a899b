/*
 * Builds the LC 101 "Anexo I - Modelo 10" personnel expense statement for the twelve months ending
 * in the requested month. The row definition (DefinicoesLc101::padraoAnx10) is written to the
 * system folder and copied to a working file. calcula then fills each detail row's VALOR1 to
 * VALOR24 with monthly sums: slots 1 to 12 hold the previous year's database, when one exists, and
 * 13 to 24 hold the current year's. totaliza derives the subtotal rows from them, and relatorio
 * prints the twelve slots chosen by colunas over two pages. conclui runs afterwards: it keeps a
 * copy of the calculated file at four-month closings and deletes the working file.
 */
#include "reports/RelatorioDtp.h"

#include "reports/DefinicoesLc101.h"
#include "reports/ParametrosRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroBanco.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString campoValor(int i)
{
    return QStringLiteral("VALOR%1").arg(i);
}

// A field the row does not hold reads as a zero Moeda, so sums can include rows that were never
// filled.
Moeda valorDe(const PacoteDados &p, int linha, const QString &campo)
{
    const QVariant v = p.valor(linha, campo);
    return v.isValid() ? v.value<Moeda>() : Moeda();
}

// A negative result means no row has that ID, and every caller tests for it before using the
// index.
int linhaDoId(const PacoteDados &p, const QString &id)
{
    return p.localiza(QStringLiteral("ID"), id);
}

// Adds each month's sum (1 to 12) of the statement to VALOR<base + month>.
void somaMeses(PacoteDados &p, int linha, ConexaoFirebird &conexao, const QString &sql, int base)
{
    // The statement must return the month in column 0 and the amount in column 1. Rows with either
    // null, or with a month outside 1 to 12, are skipped.
    Consulta q(conexao, sql);
    q.abre();
    while (q.proximo()) {
        if (q.nulo(0) || q.nulo(1))
            continue;
        const int mes = int(q.inteiro(0));
        if (mes < 1 || mes > 12)
            continue;
        // The sum is added to the field's current value, not written over it. For example, base 12
        // and month 3 add to VALOR15.
        const QString campo = campoValor(base + mes);
        p.defineValor(linha, campo, QVariant::fromValue(valorDe(p, linha, campo) + q.moeda(1)));
    }
    q.fecha();
}

}

bool RelatorioDtp::camara(const QString &entidade)
{
    // Letters a to z upper-cased, as the accounting system compares them.
    QString nome = entidade;
    // Only the ASCII letters a to z are raised; accented letters stay as they are.
    for (QChar &c : nome)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return nome.startsWith(QStringLiteral("CAM")) || nome.startsWith(QStringLiteral("CÂM"));
}

QString RelatorioDtp::conector(const QString &entidade)
{
    // For the câmara no extra filter is added. Every other entity excludes the rows whose
    // DESDIS.PODER is '01'.
    return camara(entidade) ? QStringLiteral(" AND ") : QStringLiteral(" AND DESDIS.PODER<>'01' AND ");
}

QList<int> RelatorioDtp::colunas(int mes)
{
    QList<int> c;
    // The twelve slots end at the current year's month. For example, mes 4 gives 5 to 16, running
    // from May of the previous year (VALOR5) to April of this one (VALOR16).
    for (int k = 11; k >= 0; --k)
        c << mes + 12 - k;
    return c;
}

QString RelatorioDtp::periodo(const QString &entidade, int mes, int ano)
{
    const QList<int> c = colunas(mes);
    const QStringList &nomes = DefinicoesLc101::mesesDtp();
    const int primeiro = c.first();
    // The first slot is mes + 1: for mes 4 that is slot 5, which is May of ano - 1. For mes 12 it
    // is slot 13, which is January of ano itself, since 13 is above 12.
    return (camara(entidade) ? QStringLiteral("PODER LEGISLATIVO MUNICIPAL - ")
                             : QStringLiteral("PODER EXECUTIVO MUNICIPAL - "))
           + nomes[(primeiro - 1) % 12] + QLatin1Char('/') + QString::number(primeiro <= 12 ? ano - 1 : ano)
           + QStringLiteral(" a ") + nomes[mes - 1] + QLatin1Char('/') + QString::number(ano);
}

void RelatorioDtp::totaliza(PacoteDados &p)
{
    // soma adds into the target's VALOR fields every non-title row whose SEQ passes the test, on
    // top of the target's current value. A target ID that is missing is skipped.
    const auto soma = [&p](const QString &id, const std::function<bool(qlonglong)> &seq) {
        const int alvo = linhaDoId(p, id);
        if (alvo < 0)
            return;
        for (int i = 1; i <= 24; ++i) {
            const QString campo = campoValor(i);
            Moeda t = valorDe(p, alvo, campo);
            for (int l = 0; l < p.registros(); ++l)
                if (p.texto(l, QStringLiteral("TITULO")) != u"TI" && seq(p.valor(l, QStringLiteral("SEQ")).toLongLong()))
                    t += valorDe(p, l, campo);
            p.defineValor(alvo, campo, QVariant::fromValue(t));
        }
    };
    // diferenca adds row a and subtracts row b on top of the target's current value, treating a
    // missing a or b as zero.
    const auto diferenca = [&p](const QString &id, const QString &a, const QString &b) {
        const int alvo = linhaDoId(p, id), la = linhaDoId(p, a), lb = linhaDoId(p, b);
        if (alvo < 0)
            return;
        for (int i = 1; i <= 24; ++i) {
            const QString campo = campoValor(i);
            const Moeda t = valorDe(p, alvo, campo) + (la >= 0 ? valorDe(p, la, campo) : Moeda())
                            - (lb >= 0 ? valorDe(p, lb, campo) : Moeda());
            p.defineValor(alvo, campo, QVariant::fromValue(t));
        }
    };
    soma(QStringLiteral("00100"), [](qlonglong s) { return s < 11; });
    soma(QStringLiteral("00160"), [](qlonglong s) { return s > 10 && s < 17; });
    // The order matters: 00170 uses the 00100 and 00160 sums just made, and 00250 uses the 00044
    // sum from the line before.
    diferenca(QStringLiteral("00170"), QStringLiteral("00100"), QStringLiteral("00160"));
    soma(QStringLiteral("00044"), [](qlonglong s) { return s > 30 && s < 34; });
    diferenca(QStringLiteral("00250"), QStringLiteral("00044"), QStringLiteral("00240"));
}

QString RelatorioDtp::sqlDespesa(const QString &conector, const QString &filtro)
{
    // The connective comes straight after "IS NOT NULL" and before the parenthesised filter, so
    // conector must begin with AND.
    return QStringLiteral("SELECT EXTRACT(MONTH FROM H.DATAE) AS MES, SUM(H.VADEM) VADEM FROM DESPES H "
                          "INNER JOIN DESDIS ON DESDIS.FICHA=H.FICHA WHERE H.DATAE IS NOT NULL")
           + conector + QLatin1Char('(') + filtro + QStringLiteral(") GROUP BY 1");
}

QString RelatorioDtp::sqlReceita(const QString &filtro)
{
    // CODRE is a column of both tables on the accounting databases: the
    // filter's unqualified name is the revenue sheet's.
    static const QRegularExpression codre(QStringLiteral("(?<![.\\w])CODRE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString f = filtro;
    // Only a bare CODRE is qualified: "CODRE LIKE '1%'" becomes "RECDIS.CODRE LIKE '1%'", while
    // "RECEIT.CODRE" or "XCODRE" stay as written.
    f.replace(codre, QStringLiteral("RECDIS.CODRE"));
    // The filter is appended straight after the IS NOT NULL condition with no connective, so it
    // has to supply its own.
    return QStringLiteral("SELECT EXTRACT(MONTH FROM DTLAN) AS MES, SUM(VAREC) VADEM FROM RECEIT "
                          "INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE DTLAN IS NOT NULL ")
           + f + QStringLiteral(" GROUP BY 1");
}

void RelatorioDtp::calcula(PacoteDados &p, const QString &entidade, ConexaoFirebird &atual, ConexaoFirebird *anterior)
{
    const QString con = conector(entidade);
    for (int l = 0; l < p.registros(); ++l) {
        const QString titulo = p.texto(l, QStringLiteral("TITULO"));
        if (titulo == u"TI")
            continue;
        // Every VALOR field starts as zero, because somaMeses adds to what is already there and a
        // month with no rows must still print 0.
        for (int i = 1; i <= 24; ++i)
            if (!p.valor(l, campoValor(i)).isValid())
                p.defineValor(l, campoValor(i), QVariant::fromValue(Moeda()));
        // The row's filter as this program writes it, never SQL read back
        // from the shared folder.
        const QString filtro = DefinicoesLc101::filtroAnx10(p.texto(l, QStringLiteral("ID")));
        // Rows titled VA are expense rows; every other non-title row is read as revenue.
        const QString sql = titulo == u"VA" ? sqlDespesa(con, filtro) : sqlReceita(filtro);
        // The previous year fills slots 1 to 12 only when its connection was given; otherwise
        // those slots stay zero.
        if (anterior)
            somaMeses(p, l, *anterior, sql, 0);
        somaMeses(p, l, atual, sql, 12);
    }
    // Totals are made only after every detail row is filled, since they read those rows.
    totaliza(p);
}

QList<Relatorio> RelatorioDtp::relatorio(const PacoteDados &p, const QString &entidade, const QString &cid, int mes,
                                         int ano, const QList<Relatorio::Assinatura> &assinaturas)
{
    const QList<int> c = colunas(mes);
    const QStringList &nomes = DefinicoesLc101::mesesDtp();
    Relatorio r;
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaLinhaCabecalho(entidade, true);
    r.adicionaLinhaCabecalho(QStringLiteral("MUNICIPIO: ") + cid);
    r.setTitulo(QStringLiteral("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E PREVIDENCIÁRIAS"));
    r.adicionaSubtitulo(QStringLiteral("Anexo I - Modelo 10 - RGF"));
    r.adicionaSubtitulo(periodo(entidade, mes, ano));
    r.adicionaColuna(QStringLiteral("Especificação"), 3.0);
    for (int k = 0; k < 12; ++k)
        r.adicionaColuna(nomes[(c[k] - 1) % 12], 1.05, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Totais"), 1.3, Relatorio::Formato::Moeda);

    // Rows in print order.
    QList<int> ordem;
    for (int l = 0; l < p.registros(); ++l)
        ordem << l;
    // The sort is stable, so rows with the same SEQ keep the order they have in the file.
    std::stable_sort(ordem.begin(), ordem.end(), [&p](int a, int b) {
        return p.valor(a, QStringLiteral("SEQ")).toLongLong() < p.valor(b, QStringLiteral("SEQ")).toLongLong();
    });
    const auto linha = [&](int l) {
        const bool titulo = p.texto(l, QStringLiteral("TITULO")) == u"TI";
        // A title without a sum of its own prints no amounts.
        static const QStringList totais{QStringLiteral("00100"), QStringLiteral("00160"), QStringLiteral("00170"),
                                        QStringLiteral("00044"), QStringLiteral("00250")};
        // The five total rows are titles that still print amounts; any other title row prints only
        // its name, in bold.
        const bool semValores = titulo && !totais.contains(p.texto(l, QStringLiteral("ID")));
        QVariantList v{p.texto(l, QStringLiteral("NOME"))};
        Moeda total;
        for (int i : c) {
            const Moeda m = valorDe(p, l, campoValor(i));
            total += m;
            v << (semValores ? QVariant() : QVariant::fromValue(m));
        }
        v << (semValores ? QVariant() : QVariant::fromValue(total));
        r.adicionaLinha(v, titulo ? Relatorio::OpcaoLinha::Negrito : Relatorio::OpcaoLinha::Nenhuma);
    };
    // SEQ below 30 goes on the first page and 30 or above on the second. For a whole-number SEQ,
    // every row prints exactly once.
    for (int l : ordem)
        if (p.valor(l, QStringLiteral("SEQ")).toLongLong() < 30)
            linha(l);
    r.adicionaQuebraPagina();
    r.adicionaTexto(QStringLiteral("Página 02 de 02"));
    for (int l : ordem)
        if (p.valor(l, QStringLiteral("SEQ")).toLongLong() > 29)
            linha(l);
    r.setAssinaturas(assinaturas);
    return {r};
}

QString RelatorioDtp::mensagemSemMes()
{
    return QStringLiteral("Especifique o Mês!");
}

QString RelatorioDtp::mensagemErroCopia()
{
    return QStringLiteral("Erro ao Gerar o Relatorio!!!! Tente Novamente, persistindo o Erro entre em Contato com o "
                          "Suporte da Norvane");
}

QString RelatorioDtp::mensagemDigitacao()
{
    return QStringLiteral("Entre na Digitação - Gestão Fiscal - Anexo 10b para solucionar o Problema");
}

ResultadoRelatorio RelatorioDtp::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    // parametros.mes takes priority, and Tag is used only when mes is zero.
    const int mes = parametros.mes ? parametros.mes : parametros.Tag;
    if (mes < 1 || mes > 12) {
        dialogo.mensagem(mensagemSemMes(), MensagensRelatorio::titulo());
        return ResultadoRelatorio::recusa();
    }
    const int ano = parametros.exercicio ? parametros.exercicio : exercicioDoCliente(dm.Conexao);
    const QString pasta = PastaSistema(QStringLiteral("D"));
    const QString definicao = pasta + DefinicoesLc101::arquivoAnx10();
    const QString calculado = pasta + DefinicoesLc101::arquivoAnx10C();

    QString entidade, cid;
    QList<Relatorio::Assinatura> assinaturas;
    {
        Consulta q(dm.Conexao, QStringLiteral("SELECT CLNT1, CLNT2, CID, PREN, TESN, CONN FROM CADCLI"));
        q.abre();
        // The entity name is CLNT1, or CLNT2 when CLNT1 is blank. If CADCLI has no row, the name
        // and city are empty and there are no signatures.
        if (q.proximo()) {
            entidade = q.texto(0).trimmed();
            if (entidade.isEmpty())
                entidade = q.texto(1).trimmed();
            cid = q.texto(2).trimmed();
            assinaturas = {{q.texto(3).trimmed(), QStringLiteral("Prefeito Municipal")},
                           {q.texto(4).trimmed(), QStringLiteral("Responsável pelo Controle Interno")},
                           {q.texto(5).trimmed(), QStringLiteral("Contabilista")}};
        }
        q.fecha();
    }

    // The definition rewritten with its default rows, and its working copy.
    DefinicoesLc101::padraoAnx10().grava(definicao, PacoteDados::Forma::Binaria);
    // The definition file is rewritten with the default rows on every run, and the old working
    // copy is removed so that the copy below starts fresh.
    QFile::remove(calculado);
    PacoteDados conjunto;
    // If the copy fails, the working file is rebuilt from the definition without running calcula,
    // so the report prints its rows with no sums. When even the definition is missing, the
    // built-in defaults are used.
    if (!QFile::copy(definicao, calculado)) {
        dialogo.mensagem(mensagemErroCopia(), MensagensRelatorio::titulo());
        if (QFileInfo::exists(definicao)) {
            conjunto.carrega(definicao);
            conjunto.grava(calculado, PacoteDados::Forma::Binaria);
        } else {
            dialogo.mensagem(mensagemDigitacao(), MensagensRelatorio::titulo());
            conjunto = DefinicoesLc101::padraoAnx10();
        }
    } else {
        conjunto.carrega(calculado);
        ConexaoFirebird *anterior = nullptr;
        // The previous year's database is looked for by a file name built from ano - 1; when it is
        // absent, the first twelve slots stay zero.
        const QString bancoAnterior =
            PastaSistema(QStringLiteral("DA")) + QStringLiteral("VORA%1.FDB").arg(ano - 1);
        if (QFileInfo::exists(bancoAnterior)) {
            // ConexaoAnt is connected only if it is not connected already, and it stays connected
            // after the report.
            if (!dm.ConexaoAnt.conectada())
                dm.ConexaoAnt.conecta();
            anterior = &dm.ConexaoAnt;
        }
        calcula(conjunto, entidade, dm.Conexao, anterior);
        conjunto.grava(calculado, PacoteDados::Forma::Binaria);
    }

    ResultadoRelatorio r;
    r.relatorios = relatorio(conjunto, entidade, cid, mes, ano, assinaturas);
    return r;
}

void RelatorioDtp::conclui(Tdm &, const ParametrosRelatorio &parametros, Dialogo &)
{
    const int mes = parametros.mes ? parametros.mes : parametros.Tag;
    const QString pasta = PastaSistema(QStringLiteral("D"));
    const QString calculado = pasta + DefinicoesLc101::arquivoAnx10C();
    // Only months 4, 8 and 12 keep a copy, named with the two-digit month; for example, 4 gives
    // LC101_DP04.XML.
    if ((mes == 4 || mes == 8 || mes == 12) && QFileInfo::exists(calculado)) {
        PacoteDados p;
        p.carrega(calculado);
        p.grava(pasta + QStringLiteral("LC101_DP%1.XML").arg(mes, 2, 10, QLatin1Char('0')), PacoteDados::Forma::Binaria);
    }
    // The working copy is deleted in every month, whether or not a copy was kept.
    QFile::remove(calculado);
}
