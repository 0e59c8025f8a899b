/*
 * Computes the net current revenue table (Modelo 3) by slot, one slot per month counted backwards
 * from the bimester's last month into the previous year. Rows come from the typed definition
 * package. Each "VA" row adds, slot by slot, the amount queried from the current or previous
 * year's database to the typed amount for that month, and totalizaTudo then fills the summary
 * rows. gera keeps the rows and the bimester so that conclui, run afterwards, can save them as a
 * binary package.
 */
#include "reports/RelatorioRcl.h"

#include "reports/DefinicoesLc101.h"
#include "reports/ParametrosRelatorio.h"
#include "reports/PeriodoRelatorio.h"
#include "shell/Consulta.h"
#include "shell/Dialogo.h"
#include "shell/ErroBanco.h"
#include "shell/ErroLumar.h"
#include "shell/Pastas.h"
#include "shell/Tdm.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString JUNCAO = QStringLiteral("from receit r inner join recdis f on f.ficha=r.ficha ");
const QString JUNCAO_VINCULO = QStringLiteral(
    "from receit r inner join recdis f on f.ficha=r.ficha "
    "inner join vincodigo v on v.vingrupo=f.vingrupo and v.vincodigo=f.vincodigo ");
const QString MES = QStringLiteral("select extract(month from r.dtlan) as mes, sum(r.varec) as varec ");

// The conditions of the value rows (the month is the group).
struct Condicao
{
    const char *id;
    bool vinculo;
    const char *onde;
};

// Each id maps to the WHERE clause of its value row; vinculo selects the join that also brings in
// vincodigo for the v.classe and v.tipo tests.
constexpr Condicao CONDICOES[] = {
    {"00010", true, "f.codre like '1%' and v.classe<>'A' and v.classe<>'L'"},
    {"00030", true, "f.codre like '1%' and v.classe='A' and v.tipo='A'"},
    {"00040", true, "f.codre like '1%' and v.classe='A' and v.tipo='F'"},
    {"00050", true, "f.codre like '1%' and v.classe='A' and v.tipo='E'"},
    {"00080", false, "f.codre like '171%' and f.tipo='TI'"},
    {"00090", false,
     "((substring(f.codre from 1 for 10) in ('1210.29.07','1210.29.08','1210.29.09','1210.29.10','1210.29.11',"
     "'1210.29.12')) or (f.codre like '12%' and f.tipo='CS'))"},
    {"00100", false, "((f.codre like '1210.46%') or (f.codre like '12%' and f.tipo='CF'))"},
    {"00120", false, "(f.tipo='RP')"},
    {"00130", false, "(f.tipo='OD')"},
};

const QString ID_FUNDEF = QStringLiteral("00110");

// The typed amount of a row's month in a definition file (null counts 0).
Moeda digitado(const PacoteDados &p, const QString &receita, int mes)
{
    if (receita.isEmpty() || p.campos().isEmpty())
        return {};
    const int linha = p.localiza(QStringLiteral("RECEITA"), receita);
    if (linha < 0)
        return {};
    // The amount column is named after the month as given by DefinicoesLc101::meses, upper-cased;
    // a row without that receita gives zero.
    const QVariant v = p.valor(linha, DefinicoesLc101::meses()[mes - 1].toUpper());
    return v.isValid() ? v.value<Moeda>() : Moeda();
}

struct Mensal
{
    Moeda valor, d, f;
    // Only the FUNDEF statement returns d and f; temF marks that they were read for that month.
    bool temF = false;
};

// The row's amounts by month (1 to 12) in one statement.
std::array<Mensal, 13> porMes(ConexaoFirebird &conexao, const QString &sql)
{
    // Index 0 stays zero and months 1 to 12 index directly; rows with a null or out-of-range month
    // are skipped.
    std::array<Mensal, 13> r{};
    Consulta q(conexao, sql);
    q.abre();
    while (q.proximo()) {
        if (q.nulo(0))
            continue;
        const int mes = int(q.inteiro(0));
        if (mes < 1 || mes > 12)
            continue;
        r[mes].valor = q.nulo(1) ? Moeda() : q.moeda(1);
        // More than three columns means the FUNDEF statement, whose columns 2 and 3 are the
        // deductions and the FUNDEF receipts.
        if (q.colunas() > 3) {
            r[mes].d = q.nulo(2) ? Moeda() : q.moeda(2);
            r[mes].f = q.nulo(3) ? Moeda() : q.moeda(3);
            r[mes].temF = true;
        }
    }
    q.fecha();
    return r;
}

}

// Slot s is month 2b−s of the current year while s < 2b, then month 2b−s+12 of the previous year.
// Example b=3: slot 0 is June, slot 5 January, slot 6 the previous December, and slots 12 and 13
// the previous June and May.
RelatorioRcl::MesSlot RelatorioRcl::mesDoSlot(int b, int s)
{
    if (s < 2 * b)
        return {2 * b - s, false};
    return {2 * b - s + 12, true};
}

int RelatorioRcl::slotDoMes(int b, int mes, bool anterior)
{
    // Inverts mesDoSlot, giving -1 when the month falls outside the slots or on the wrong side of
    // 2b. Example b=3: previous-year month 12 gives slot 6, while current month 7 gives -1 because
    // it lies after the bimester.
    const int s = anterior ? 2 * b + 12 - mes : 2 * b - mes;
    if (s < 0 || s >= SLOTS || (anterior ? s < 2 * b : s >= 2 * b))
        return -1;
    return s;
}

Moeda RelatorioRcl::deducaoFundef(Moeda atual, Moeda fundef, Moeda deducoes)
{
    // With positive FUNDEF receipts the row takes the smaller of fundef and the negated
    // deductions: fundef 100 with deductions −80 gives 80, and with −150 gives 100. Otherwise the
    // computed amount stays.
    if (fundef > Moeda())
        return fundef > -deducoes ? -deducoes : fundef;
    return atual;
}

void RelatorioRcl::totaliza(QList<Linha> &linhas, const QString &id, const QString &de, const QString &ate)
{
    int alvo = -1, inicio = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].id == id)
            alvo = i;
        if (linhas[i].id == de && inicio < 0)
            inicio = i;
    }
    if (alvo < 0)
        return;
    // The sum runs over consecutive rows from inicio while their five-digit ids lie between de and
    // ate as strings, and stops at the first row outside that range. Without a de row the loop
    // does not run and the target becomes zero.
    std::array<Moeda, SLOTS> soma{};
    for (int i = inicio; i >= 0 && i < linhas.size() && linhas[i].id >= de && linhas[i].id <= ate; ++i)
        for (int s = 0; s < SLOTS; ++s)
            soma[s] += linhas[i].valor[s];
    linhas[alvo].valor = soma;
}

void RelatorioRcl::totalizaTudo(QList<Linha> &linhas)
{
    // Order matters: 00020 (00030 to 00050) must be filled before 00060 adds rows 00010 through
    // 00020. 00140 gathers the deductions 00080 to 00130, FUNDEF's 00110 included.
    totaliza(linhas, QStringLiteral("00020"), QStringLiteral("00030"), QStringLiteral("00050"));
    totaliza(linhas, QStringLiteral("00060"), QStringLiteral("00010"), QStringLiteral("00020"));
    totaliza(linhas, QStringLiteral("00140"), QStringLiteral("00080"), QStringLiteral("00130"));
    int liquida = -1, subtotal = -1, deducoes = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].id == u"00300")
            liquida = i;
        else if (linhas[i].id == u"00060")
            subtotal = i;
        else if (linhas[i].id == u"00140")
            deducoes = i;
    }
    if (liquida < 0)
        return;
    // 00300 is 00060 minus 00140 slot by slot, with a missing row counting as zero.
    for (int s = 0; s < SLOTS; ++s)
        linhas[liquida].valor[s] = (subtotal >= 0 ? linhas[subtotal].valor[s] : Moeda())
                                   - (deducoes >= 0 ? linhas[deducoes].valor[s] : Moeda());
}

Moeda RelatorioRcl::apuracao(const Linha &l)
{
    Moeda t;
    // Slots 0 to 11 are the twelve months ending at the bimester's last month.
    for (int s = 0; s <= 11; ++s)
        t += l.valor[s];
    return t;
}

Moeda RelatorioRcl::bimAnterior(const Linha &l)
{
    Moeda t;
    // Slots 2 to 13 are the twelve months ending at the previous bimester's end; for b=3 they run
    // from April back to the previous May.
    for (int s = 2; s <= 13; ++s)
        t += l.valor[s];
    return t;
}

QString RelatorioRcl::sqlLinha(const QString &id)
{
    // Per month, the value is the 1724 receipts of type FU, d is the 95 and 97 receipts, and f is
    // all 1724 receipts; calcula passes them to deducaoFundef.
    if (id == ID_FUNDEF)
        return QStringLiteral("select extract(month from r.dtlan) as mes, "
                              "sum(case when f.codre like '1724%' and f.tipo='FU' then r.varec end) as varec, "
                              "sum(case when f.codre like '97%' or f.codre like '95%' then r.varec end) as d, "
                              "sum(case when f.codre like '1724%' then r.varec end) as f ")
               + JUNCAO
               + QStringLiteral("where f.codre like '1724%' or f.codre like '97%' or f.codre like '95%' group by 1");
    for (const Condicao &c : CONDICOES)
        if (id == QLatin1String(c.id))
            return MES + (c.vinculo ? JUNCAO_VINCULO : JUNCAO) + QStringLiteral("where ") + QLatin1String(c.onde)
                   + QStringLiteral(" group by 1");
    // An id with no statement gets an empty string, and calcula then uses only typed amounts for
    // that row.
    return {};
}

QList<RelatorioRcl::Linha> RelatorioRcl::calcula(const Entrada &e)
{
    const int b = e.bimestre;
    QList<Linha> linhas;
    const PacoteDados &p = e.digitado;
    for (int i = 0; i < p.registros(); ++i) {
        Linha l;
        l.receita = p.texto(i, QStringLiteral("RECEITA"));
        l.nome = p.texto(i, QStringLiteral("NOME"));
        l.tipo = p.texto(i, QStringLiteral("TIPO"));
        l.titulo = p.texto(i, QStringLiteral("TITULO"));
        l.id = p.texto(i, QStringLiteral("ID"));
        l.filtro = p.texto(i, QStringLiteral("FILTRO"));
        for (int s = 0; s < SLOTS; ++s)
            l.mes[s] = DefinicoesLc101::meses()[mesDoSlot(b, s).mes - 1];
        linhas << l;
    }

    const auto valores = [&](Linha &l, const QString &sql) {
        // Indirect clients and ids without a statement run no query. A missing previous-year
        // connection leaves those slots with typed amounts only.
        const bool consulta = !e.indireta && !sql.isEmpty();
        std::array<Mensal, 13> atual{}, anterior{};
        if (consulta && e.atual)
            atual = porMes(*e.atual, sql);
        if (consulta && e.anterior)
            anterior = porMes(*e.anterior, sql);
        for (int s = 0; s < SLOTS; ++s) {
            const MesSlot m = mesDoSlot(b, s);
            const Mensal &v = m.anterior ? anterior[m.mes] : atual[m.mes];
            // The typed amount comes from the current or the previous year's file, matching the
            // year the slot's month belongs to.
            l.valor[s] = v.valor + digitado(m.anterior ? e.digitadoAnterior : e.digitado, l.receita, m.mes);
            if (l.id == ID_FUNDEF && consulta && v.temF)
                l.valor[s] = deducaoFundef(l.valor[s], v.f, v.d);
        }
    };
    for (Linha &l : linhas) {
        // Only "VA" rows are valued; the other rows get their amounts from totalizaTudo or stay
        // zero.
        if (l.titulo != u"VA")
            continue;
        valores(l, sqlLinha(l.id));
    }
    totalizaTudo(linhas);
    return linhas;
}

PacoteDados RelatorioRcl::conjunto(const QList<Linha> &linhas)
{
    using Tipo = PacoteDados::Tipo;
    PacoteDados p(QStringLiteral("cdsImp"));
    p.adicionaCampo(QStringLiteral("RECEITA"), Tipo::Texto, 10);
    p.adicionaCampo(QStringLiteral("NOME"), Tipo::Texto, 45);
    p.adicionaCampo(QStringLiteral("TIPO"), Tipo::Texto, 2);
    for (int s = 0; s < SLOTS; ++s) {
        // Slot 0's fields are M and MES, and later slots append their number (M1, MES1 and so on).
        const QString sufixo = s == 0 ? QString() : QString::number(s);
        p.adicionaCampo(QStringLiteral("M") + sufixo, Tipo::Texto, 12);
        p.adicionaCampo(QStringLiteral("MES") + sufixo, Tipo::Dinheiro);
    }
    p.adicionaCampo(QStringLiteral("TITULO"), Tipo::Texto, 2);
    p.adicionaCampo(QStringLiteral("ID"), Tipo::Texto, 5);
    p.adicionaCampo(QStringLiteral("FILTRO"), Tipo::Texto, 150);
    for (const Linha &l : linhas) {
        QVariantList v{l.receita, l.nome, l.tipo.isEmpty() ? QVariant() : QVariant(l.tipo)};
        for (int s = 0; s < SLOTS; ++s)
            v << l.mes[s] << QVariant::fromValue(l.valor[s]);
        v << l.titulo << l.id << (l.filtro.isEmpty() ? QVariant() : QVariant(l.filtro));
        p.acrescenta(v);
    }
    return p;
}

QString RelatorioRcl::periodo(int bimestre, int ano)
{
    return QString::number(bimestre) + QStringLiteral("º BIMESTRE DE ") + QString::number(ano);
}

Relatorio RelatorioRcl::relatorio(const QList<Linha> &linhas, const QString &clnt1, const QString &cid, int bimestre,
                                  int ano)
{
    Relatorio r;
    r.setOrientacao(Relatorio::Orientacao::Paisagem);
    r.adicionaLinhaCabecalho(clnt1, true);
    r.adicionaLinhaCabecalho(QStringLiteral("MUNICIPIO: ") + cid);
    r.setTitulo(QStringLiteral("RECEITA CORRENTE LÍQUIDA"));
    r.adicionaSubtitulo(QStringLiteral("- Modelo 3 -"));
    r.adicionaSubtitulo(periodo(bimestre, ano));
    r.adicionaColuna(QStringLiteral("Especificação"), 3.0);
    const Linha modelo = linhas.isEmpty() ? Linha() : linhas.first();
    // Columns run from slot 11 down to 0, oldest month first; a blank label in the first row falls
    // back to the month's name.
    for (int s = 11; s >= 0; --s)
        r.adicionaColuna(modelo.mes[s].isEmpty() ? DefinicoesLc101::meses()[mesDoSlot(bimestre, s).mes - 1]
                                                 : modelo.mes[s],
                         1.05, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Total\nApuracao"), 1.25, Relatorio::Formato::Moeda);
    r.adicionaColuna(QStringLiteral("Bim Anterior"), 1.25, Relatorio::Formato::Moeda);
    for (const Linha &l : linhas) {
        QVariantList v{l.nome};
        const bool titulo = l.titulo == u"TI";
        // Title rows without a filter print empty amounts; every "TI" row is bold.
        const bool vazio = titulo && l.filtro.isEmpty();
        for (int s = 11; s >= 0; --s)
            v << (vazio ? QVariant() : QVariant::fromValue(l.valor[s]));
        v << (vazio ? QVariant() : QVariant::fromValue(apuracao(l)))
          << (vazio ? QVariant() : QVariant::fromValue(bimAnterior(l)));
        r.adicionaLinha(v, titulo ? Relatorio::OpcaoLinha::Negrito : Relatorio::OpcaoLinha::Nenhuma);
    }
    return r;
}

ResultadoRelatorio RelatorioRcl::gera(Tdm &dm, const ParametrosRelatorio &parametros, Dialogo &dialogo)
{
    // mes falls back to Tag when zero; PeriodoRelatorio::bimestre must give 1 or more, or the
    // report is refused.
    const int mes = parametros.mes ? parametros.mes : parametros.Tag;
    m_bimestre = PeriodoRelatorio::bimestre(mes);
    if (m_bimestre < 1) {
        dialogo.mensagem(MensagensRelatorio::escolhaMes(), MensagensRelatorio::titulo());
        return ResultadoRelatorio::recusa();
    }
    const int ano = parametros.exercicio ? parametros.exercicio : exercicioDoCliente(dm.Conexao);
    const QString pasta = PastaSistema(QStringLiteral("D"));

    Entrada e;
    e.ano = ano;
    e.bimestre = m_bimestre;
    e.atual = &dm.Conexao;
    e.digitado = DefinicoesLc101::preparaAnexo3(pasta + DefinicoesLc101::arquivoAnexo3(ano));
    e.digitadoAnterior = DefinicoesLc101::preparaAnexo3(pasta + DefinicoesLc101::arquivoAnexo3(ano - 1));

    QString clnt1, cid;
    {
        Consulta q(dm.Conexao, QStringLiteral("SELECT CADCLI.CLNT1, CADCLI.CID, TABEMPRESA.TIPO FROM CADCLI "
                                              "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
        q.abre();
        if (q.proximo()) {
            clnt1 = q.texto(0).trimmed();
            cid = q.texto(1).trimmed();
            // TABEMPRESA.TIPO "2" marks the client as indirect, which turns off every ledger query
            // in calcula.
            e.indireta = q.texto(2).trimmed() == u"2";
        }
        q.fecha();
    }
    if (!dm.ConexaoAnt.conectada()) {
        try {
            dm.ConexaoAnt.conecta();
        } catch (const ErroBanco &) {
            // Without the previous year's database its months keep only
            // their typed amounts.
        }
    }
    if (dm.ConexaoAnt.conectada())
        e.anterior = &dm.ConexaoAnt;

    // m_linhas and m_bimestre are kept for conclui, which relies on this call having run first.
    m_linhas = calcula(e);
    ResultadoRelatorio r;
    r.relatorios << relatorio(m_linhas, clnt1, cid, m_bimestre, ano);
    return r;
}

void RelatorioRcl::conclui(Tdm &, const ParametrosRelatorio &, Dialogo &)
{
    // When gera refused for want of a bimester, nothing is written.
    if (m_bimestre < 1)
        return;
    // The file name carries the bimester, for example LC101_RCL3.XML for the third.
    conjunto(m_linhas).grava(PastaSistema(QStringLiteral("D")) + QStringLiteral("LC101_RCL%1.XML").arg(m_bimestre),
                             PacoteDados::Forma::Binaria);
}
