#include "accounting/DemoCadastros.h"

#include "accounting/DemoValores.h"

#include "accounting/DemoContas.h"
#include "accounting/DemoEstado.h"
#include "accounting/DemoGravador.h"
#include "accounting/DemoPlano.h"
#include "accounting/TabelasTribunal.h"

#include <QMap>
#include <QSet>
#include <QVariant>

using namespace Demo;

namespace {

void cliente(DemoEstado &e)
{
    const Municipio &m = e.m;
    const EntidadeDemo &p = m.entidade(PREFEITURA);
    // The months before March were already sent to the court: the journal
    // is locked up to the end of February.
    e.g.insere("CADCLI",
               "EMPRESA, CLNT1, CLNT2, CGC, ENDERE, CID, EST, MEXER, FORMATO_EMP, PCASP, PRE, PREN, TES, TESN, CON, "
               "CONN, TRAVA, TRAVADIARIO, BLOQBANCO",
               {PREFEITURA, p.nome, QStringLiteral("ESTADO DE PERNAMBUCO"), p.cnpj,
                QStringLiteral("Praça Cônego Rocha, 100 - Centro"), m.nome, QStringLiteral("PE"),
                QString::number(m.ano), QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("PREFEITO"),
                m.agentes.at(0).nome, QStringLiteral("SECRETÁRIO DE FINANÇAS"), m.agentes.at(13).nome,
                QStringLiteral("CONTADORA - CRC-PE 018273/O-8"), QStringLiteral("Josefa Iracema Bezerra de Albuquerque"),
                QDate(m.ano, 2, 28), m.anterior ? QVariant(QDate(m.ano, 12, 31)) : QVariant(QDate(m.ano, 2, 28)),
                QStringLiteral("N")});
    for (const EntidadeDemo &x : m.entidades)
        e.g.insere("TABEMPRESA", "EMPRESA, NOME, CGC, TIPO, CODAUDESP", {x.codigo, x.nome, x.cnpj, x.tipo, x.codAudesp});
    e.g.insere("PARAMORC", "LEI, DTLEI", {QStringLiteral("1234"), QDate(m.ano - 1, 12, 15)});
    e.g.insere("PPA_CADASTRO", "MODULO, TIPO_LANC, LEI, DTAPROV",
               {QStringLiteral("PPA"), QStringLiteral("NV"), QStringLiteral("1201"), QDate(m.ano - 1, 11, 20)});
    e.g.insere("PPA_CADASTRO", "MODULO, TIPO_LANC, LEI, DTAPROV",
               {QStringLiteral("LDO"), QStringLiteral("NV"), QStringLiteral("1215"), QDate(m.ano - 1, 6, 30)});
    e.g.insere("PPA_CADASTRO", "MODULO, TIPO_LANC, LEI, DTAPROV",
               {QStringLiteral("PPA"), QStringLiteral("AT"), QStringLiteral("1180"), QDate(m.ano - 2, 11, 28)});
}

void orcamento(DemoEstado &e)
{
    const Municipio &m = e.m;
    const auto inserido = [&](bool marco) { return marco ? QDate(m.ano, 3, 10) : m.cadastro(); };
    e.g.insere("TABPODER", "PODER, NOME", {QStringLiteral("01"), QStringLiteral("PODER LEGISLATIVO")});
    e.g.insere("TABPODER", "PODER, NOME", {QStringLiteral("02"), QStringLiteral("PODER EXECUTIVO")});
    QSet<QString> orgaos;
    for (const UnidadeDemo &u : m.unidades) {
        const QString poder = u.codlo.left(2), orgao = u.codlo.mid(2, 2);
        if (!orgaos.contains(poder + orgao)) {
            orgaos.insert(poder + orgao);
            e.g.insere("TABORGAO", "PODER, ORGAO, NOME", {poder, orgao, u.nome.left(80)});
        }
        const int entidade = u.entidade;
        e.g.insere("TABUNIDADE", "CODLO, PODER, ORGAO, UNIDADE, NOME, CODTCE, CODAUDESP, DT_INSERIR",
                   {u.codlo, poder, orgao, u.codlo.mid(4, 3), u.nome, u.codlo, m.entidade(entidade).codAudesp,
                    inserido(u.novaEmMarco)});
    }
    const char *const funcoes[][2] = {{"01", "Legislativa"},      {"04", "Administração"},  {"06", "Segurança Pública"},
                                      {"08", "Assistência Social"}, {"09", "Previdência Social"}, {"10", "Saúde"},
                                      {"12", "Educação"},           {"13", "Cultura"},          {"15", "Urbanismo"},
                                      {"17", "Saneamento"},         {"20", "Agricultura"},      {"28", "Encargos Especiais"}};
    for (const auto &f : funcoes)
        e.g.insere("TABFUNCAO", "FUNCAO, NOME", {QString::fromLatin1(f[0]), QString::fromUtf8(f[1])});
    QSet<QString> subfuncoes;
    for (const FichaDespesa &f : m.despesas)
        if (!subfuncoes.contains(f.subfuncao)) {
            subfuncoes.insert(f.subfuncao);
            e.g.insere("TABSUBFUNCAO", "SUBFUNCAO", {f.subfuncao});
        }
    for (const ProgramaDemo &p : m.programas) {
        e.g.insere("TABPROGRAMA", "PROGRAMA, NOME, OBJETIVO, DT_INSERIR",
                   {p.codigo, texto(p.nome), p.objetivo.left(500), inserido(p.novoEmMarco)});
        e.g.insere("PPATABPROGRAMAS", "PROGRAMA, OBJETIVOS", {p.codigo, texto(p.objetivo)});
    }
    for (const AcaoDemo &a : m.acoes) {
        e.g.insere("TABPROJATIV", "PROJATIV, NOME, TIPO, INDICADOR, DT_INSERIR",
                   {a.projativ, a.nome, a.tipo, a.indicador, inserido(a.novaEmMarco)});
        e.g.insere("TABACAO", "PROJATIV, ACAO, NOME", {a.projativ, QStringLiteral("0001"), a.nome});
    }
    QSet<QString> linhas;
    for (const FichaDespesa &f : m.despesas)
        if (!linhas.contains(f.codlo + f.projativ)) {
            linhas.insert(f.codlo + f.projativ);
            e.g.insere("DESORC", "CODLO, PROJATIV", {f.codlo, f.projativ});
        }
    const char *const grupos[][2] = {{"1", "Pessoal e Encargos Sociais"}, {"2", "Juros e Encargos da Dívida"},
                                     {"3", "Outras Despesas Correntes"},  {"4", "Investimentos"},
                                     {"5", "Inversões Financeiras"},      {"6", "Amortização da Dívida"}};
    for (const auto &gr : grupos)
        e.g.insere("TABGRUPO", "GRUPO, NOME", {QString::fromLatin1(gr[0]), QString::fromUtf8(gr[1])});

    // Economic categories: every element of the appropriations and its
    // sub-elements, named after the court's tables.
    const PacoteDados elementos = TabelasTribunal::pacote(QStringLiteral("TCEPE_ELEMENTODESP_2015.XML"));
    const PacoteDados subs = TabelasTribunal::pacote(QStringLiteral("TCEPE_SUBELEMDESP_2015.XML"));
    QSet<QString> catecs;
    for (const FichaDespesa &f : m.despesas) {
        if (catecs.contains(f.natureza()))
            continue;
        catecs.insert(f.natureza());
        const int el = elementos.localiza(QStringLiteral("CODIGO"), f.elemento);
        const QString nome = el >= 0 ? elementos.texto(el, QStringLiteral("DESCRICAO")) : f.natureza();
        e.g.insere("TABCATEC", "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME",
                   {f.catec(), f.categoria, f.grupo, f.modalidade, f.elemento, QStringLiteral("00"), nome.left(150)});
        for (int i = 0; i < subs.registros(); ++i) {
            const QString sub = subs.texto(i, QStringLiteral("SUB"));
            if (subs.texto(i, QStringLiteral("ELEMENTO")) != f.elemento || sub == u"999")
                continue;
            e.g.insere("TABCATEC", "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME",
                       {f.natureza() + '.' + sub.right(2), f.categoria, f.grupo, f.modalidade, f.elemento, sub.right(2),
                        subs.texto(i, QStringLiteral("DESCRICAO")).left(150)});
        }
    }

    e.g.insere("VINGRUPO", "VINGRUPO, VINGRUPONOME", {QStringLiteral("100"), QStringLiteral("RECURSOS DO EXERCÍCIO CORRENTE")});
    QSet<QString> fongrupos;
    const QMap<QString, QString> nomesFongrupo{{QStringLiteral("01"), QStringLiteral("Recursos Ordinários")},
                                               {QStringLiteral("02"), QStringLiteral("Recursos Vinculados à Educação")},
                                               {QStringLiteral("03"), QStringLiteral("Recursos Vinculados à Saúde")},
                                               {QStringLiteral("04"), QStringLiteral("Recursos da Assistência Social")},
                                               {QStringLiteral("05"), QStringLiteral("Recursos do RPPS")},
                                               {QStringLiteral("99"), QStringLiteral("Outros Recursos Vinculados")}};
    for (const FonteDemo &f : m.fontes) {
        e.g.insere("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, TIPO, CLASSE, DT_INSERIR",
                   {f.vingrupo, f.vincodigo, f.nome, f.codigoTce, f.tipo, QStringLiteral("1"), inserido(f.novaEmMarco)});
        if (!fongrupos.contains(f.fongrupo)) {
            fongrupos.insert(f.fongrupo);
            e.g.insere("FONGRUPO", "FONGRUPO, FONGRUPODESC", {f.fongrupo, nomesFongrupo.value(f.fongrupo)});
        }
    }
}

void contas(DemoEstado &e)
{
    const Municipio &m = e.m;
    DemoPlano::grava(e.g);
    const char *const proprias[][3] = {{"311101", "CAIXA", "D"},
                                       {"311201", "BANCOS CONTA MOVIMENTO", "D"},
                                       {"311202", "BANCOS CONTAS VINCULADAS", "D"},
                                       {"311301", "APLICAÇÕES FINANCEIRAS", "D"},
                                       {"212101", "CONSIGNAÇÕES E RETENÇÕES", "C"},
                                       {"321101", "RESTOS A PAGAR PROCESSADOS", "C"},
                                       {"321102", "RESTOS A PAGAR NÃO PROCESSADOS", "C"}};
    for (const auto &c : proprias) {
        e.g.insere("CONPLA", "BALCO, TITCO, D_C", {QString::fromLatin1(c[0]), QString::fromUtf8(c[1]), QString::fromLatin1(c[2])});
        for (const EntidadeDemo &x : m.entidades)
            e.g.insere("CONPLA_VORA", "EMPRESA, BALCO, TITCO, D_C, DT_INSERIR",
                       {x.codigo, QString::fromLatin1(c[0]), QString::fromUtf8(c[1]), QString::fromLatin1(c[2]), m.cadastro()});
    }
    e.g.insere("BANCOS", "BANCO, NOME, BANCONOME, SIGLA", {QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A."), QStringLiteral("BANCO DO BRASIL"), QStringLiteral("BB")});
    e.g.insere("BANCOS", "BANCO, NOME, BANCONOME, SIGLA", {QStringLiteral("104"), QStringLiteral("CAIXA ECONÔMICA FEDERAL"), QStringLiteral("CAIXA ECONÔMICA"), QStringLiteral("CEF")});
    e.g.insere("BANCOS", "BANCO, NOME, BANCONOME, SIGLA", {QStringLiteral("237"), QStringLiteral("BANCO BRADESCO S.A."), QStringLiteral("BRADESCO"), QStringLiteral("BRADESCO")});
    for (const ContaDemo &c : m.contas)
        e.g.insere("DESCON",
                   "CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, TIPO, VINGRUPO, VINCODIGO, "
                   "FONINDUSO, FONGRUPO, FONCODIGO, SALDOINICIAL, DT_INSERIR",
                   {c.conta, c.entidade, texto(c.banco), texto(c.agencia), texto(c.contac), c.recur, c.balco, c.balcoTce,
                    c.classpi, texto(c.tipo), c.vingrupo, c.vincodigo, QStringLiteral("1"),
                    m.fonte(c.vingrupo, c.vincodigo).fongrupo, m.fonte(c.vingrupo, c.vincodigo).codigoTce,
                    moeda(c.saldoInicial),
                    c.novaEmMarco ? QDate(m.ano, 3, 10) : c.mesInsercao ? QDate(m.ano, c.mesInsercao, 10) : m.cadastro()});
}

void receitas(DemoEstado &e)
{
    const Municipio &m = e.m;
    // The revenue table: every code of the court's budget-revenue table,
    // and the codes of the FUNDEB deductions.
    const PacoteDados tabela = TabelasTribunal::pacote(QStringLiteral("TCEPE_RECEITAORC_2014.XML"));
    for (int i = 0; i < tabela.registros(); ++i) {
        const QString d = tabela.texto(i, QStringLiteral("CODIGO"));
        const QString codre = d.mid(0, 4) + '.' + d.mid(4, 2) + '.' + d.mid(6, 2) + QStringLiteral(".00");
        const QString origem = d.mid(0, 4) + '.' + d.mid(4, 2) + '.' + d.mid(6, 2);
        e.g.insere("RECTAB", "CODRE, NOMRE, CODRE_ORIGEM, FONGRUPO, VALIDO",
                   {codre, tabela.texto(i, QStringLiteral("DESCRICAO")).left(60), origem, QStringLiteral("01"), QStringLiteral("S")});
    }
    for (const FichaReceita &r : m.receitas)
        if (r.codre.startsWith(QLatin1String("9510"))) {
            const FichaReceita *deduzida = nullptr;
            for (const FichaReceita &x : m.receitas)
                if (x.fichaDeducao == r.ficha)
                    deduzida = &x;
            const int linha = tabela.localiza(QStringLiteral("CODIGO"), deduzida ? DemoEstado::digitos(deduzida->codre).left(8) : QString());
            const QString nome = QStringLiteral("(-) Dedução p/ FUNDEB - ")
                                 + (linha >= 0 ? tabela.texto(linha, QStringLiteral("DESCRICAO")) : QString());
            e.g.insere("RECTAB", "CODRE, NOMRE, CODRE_ORIGEM, FONGRUPO, VALIDO",
                       {r.codre, nome.left(60), QVariant(), QStringLiteral("02"), QStringLiteral("S")});
        }

    int extra = 0;
    for (const FichaReceita &r : m.receitas) {
        const QDate inserido = r.novaEmMarco ? QDate(m.ano, 3, 10) : m.cadastro();
        if (r.extra) {
            ++extra;
            e.g.insere("EXTRA", "EMPRESA, EXTRA, BALCO_TCE", {r.entidade, extra, r.balcoTce});
            e.g.insere("RECDIS",
                       "FICHA, EMPRESA, TOTOR, EXTRA, FICHA_EXTRA, VINGRUPO, VINCODIGO, BALCO, BALCO_TCE, COD_TCE, "
                       "EXP_TCE, INSS, PREV, DT_INSERIR",
                       {r.ficha, r.entidade, moeda(Moeda()), QStringLiteral("S"), extra, r.vingrupo, r.vincodigo,
                        QStringLiteral("212101"), r.balcoTce, r.codTce, QStringLiteral("S"),
                        r.balcoTce == u"218810101" ? QStringLiteral("S") : QStringLiteral("N"),
                        r.balcoTce == u"218810102" ? QStringLiteral("S") : QStringLiteral("N"), inserido});
            for (const FichaExtra &x : m.extras)
                if (x.fichaReceita == r.ficha)
                    e.g.insere("DESDIS",
                               "FICHA, EMPRESA, CODLO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, "
                               "COD_TCE, EXP_TCE, DT_INSERIR",
                               {x.ficha, x.entidade, m.despesas.first().codlo, r.vingrupo, r.vincodigo, moeda(Moeda()),
                                QStringLiteral("S"), extra, QStringLiteral("212101"), x.balcoTce, x.codTce,
                                QStringLiteral("S"), inserido});
            continue;
        }
        QString tipo;
        if (r.vincodigo == u"012")
            tipo = QStringLiteral("PR");
        else if (r.codre.startsWith(QLatin1String("1724")))
            tipo = QStringLiteral("FU");
        else if (r.codre.startsWith(QLatin1String("17")))
            tipo = QStringLiteral("TI");
        QString digitos = DemoEstado::digitos(r.codre).left(8);
        e.g.insere("RECDIS",
                   "FICHA, EMPRESA, CODRE, TOTOR, EXTRA, TIPO, VINGRUPO, VINCODIGO, COD_TCE, EXP_TCE, IRRF, ISSQN, DT_INSERIR",
                   {r.ficha, r.entidade, r.codre, moeda(r.previsao), QStringLiteral("N"), texto(tipo), r.vingrupo,
                    r.vincodigo, r.codre.startsWith(QLatin1String("9510")) ? QVariant() : QVariant(digitos),
                    QStringLiteral("N"), r.codre.startsWith(QLatin1String("1112.04")) ? QStringLiteral("S") : QStringLiteral("N"),
                    r.codre.startsWith(QLatin1String("1113.05")) ? QStringLiteral("S") : QStringLiteral("N"), inserido});
    }
}

void despesas(DemoEstado &e)
{
    const Municipio &m = e.m;
    for (const FichaDespesa &f : m.despesas) {
        QString tipo;
        if (f.vincodigo == u"005")
            tipo = QStringLiteral("FM");
        else if (f.vincodigo == u"006")
            tipo = QStringLiteral("FO");
        else if (f.vincodigo == u"012")
            tipo = QStringLiteral("PR");
        e.g.insere("DESDIS",
                   "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CFPRO, "
                   "CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, "
                   "CREDITO, TIPO, EXTRA, EXP_TCE, DT_INSERIR",
                   {f.ficha, f.entidade, f.codlo.left(2), f.codlo.mid(2, 2), f.codlo.mid(4, 3), f.codlo, f.funcao,
                    f.subfuncao, f.programa, f.projativ, f.acao, f.cfpro(), f.catec(), f.categoria, f.grupo,
                    f.modalidade, f.elemento, QStringLiteral("00"), f.vingrupo, f.vincodigo,
                    m.fonte(f.vingrupo, f.vincodigo).fongrupo, moeda(f.dotacao),
                    f.creditoEspecial ? QVariant(QStringLiteral("ES")) : QVariant(), texto(tipo), QStringLiteral("N"),
                    QStringLiteral("N"), f.creditoEspecial ? QDate(m.ano, 3, 10) : m.cadastro()});
    }
    for (const FichaResto &r : m.restos)
        e.g.insere("DESDIS",
                   "FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, VINGRUPO, VINCODIGO, FONGRUPO, DOTAC, EXTRA, BALCO, "
                   "BALCO_TCE, RPROC, EXP_TCE, DT_INSERIR",
                   {r.ficha, r.entidade, r.codlo.left(2), r.codlo.mid(2, 2), r.codlo.mid(4, 3), r.codlo, r.vingrupo,
                    r.vincodigo, m.fonte(r.vingrupo, r.vincodigo).fongrupo, moeda(Moeda()), QStringLiteral("S"),
                    r.processado ? QStringLiteral("321101") : QStringLiteral("321102"),
                    r.processado ? QStringLiteral("632100000") : QStringLiteral("631100000"),
                    r.processado ? QStringLiteral("S") : QStringLiteral("N"), QStringLiteral("N"), m.cadastro()});
}

void pessoas(DemoEstado &e)
{
    const Municipio &m = e.m;
    for (const FornecedorDemo &f : m.fornecedores)
        e.g.insere("DESFOR",
                   "CODIF, NOME, INSMF, CODTIP, ENDER, NUMERO, COMPL, BAIRRO, CEP, CEPCI, UF, TELEF, AUDESP_NUMERO",
                   {f.codif, f.nome, texto(f.insmf), f.codtip, texto(f.ender), texto(f.numero), texto(f.complemento),
                    texto(f.bairro), texto(f.cep), texto(f.cidade), texto(f.uf), texto(f.telef), texto(f.audesp)});
    for (const AgenteDemo &a : m.agentes)
        e.g.insere("TCEPI_AGENTEPOLITICO", "CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA",
                   {a.codigo, a.cpf, a.rg, a.orgao, a.nome, m.nome, QStringLiteral("PE"), a.email, a.tipo, a.data});
    int codigo = 1;
    for (const MandatoDemo &o : m.ordenadores)
        e.g.insere("TCEPI_ORDENADOR", "CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM", {codigo++, o.agente, o.unidade, o.inicio, o.fim});
    codigo = 1;
    for (const MandatoDemo &o : m.gestores)
        e.g.insere("TCEPI_GESTOR", "CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM", {codigo++, o.agente, o.unidade, o.inicio, o.fim});
    DemoAleatorio rng(0x7EC);
    e.g.insere("TCEPI_RESPOSANVEL",
               "CODIGO, CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, ENDERECO, NUMERO, "
               "COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP",
               {1, DemoEstado::digitos(Municipio::cpf(rng)), QStringLiteral("PE018273"),
                QStringLiteral("Josefa Iracema Bezerra de Albuquerque"), QStringLiteral("1"),
                QStringLiteral("Albuquerque & Lins Contabilidade Pública S/S Ltda"),
                DemoEstado::digitos(Municipio::cnpj(rng)), QStringLiteral("87"), QStringLiteral("38311234"),
                QStringLiteral("99654321"), QStringLiteral("contabilidade@albuquerquelins.com.br"),
                QStringLiteral("Rua Coronel Zé Dantas"), QStringLiteral("245"), QStringLiteral("1º andar, sala 3"),
                QStringLiteral("Centro"), QStringLiteral("Serra Talhada"), QStringLiteral("PE"), QStringLiteral("56903410")});
    // The technician of the years before, switched off in the register
    // ("Desativar esse Responsável"): the export no longer sends him.
    e.g.insere("TCEPI_RESPOSANVEL",
               "CODIGO, CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, ENDERECO, NUMERO, "
               "COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP, ATIVO",
               {2, DemoEstado::digitos(Municipio::cpf(rng)), QStringLiteral("PE009911"),
                QStringLiteral("Cícero Romão Nogueira Filho"), QStringLiteral("2"), QStringLiteral("Nogueira Assessoria Contábil"),
                DemoEstado::digitos(Municipio::cnpj(rng)), QStringLiteral("87"), QStringLiteral("38310099"),
                QStringLiteral("99120034"), QStringLiteral("cicero.nogueira@assessoria.com.br"),
                QStringLiteral("Avenida Afonso Magalhães"), QStringLiteral("88"), QString(), QStringLiteral("Nossa Senhora da Penha"),
                QStringLiteral("Serra Talhada"), QStringLiteral("PE"), QStringLiteral("56903000"), QStringLiteral("N")});
}

// Registers added later in the year, so that the files that send only
// what was inserted in their month have rows in several months: an action
// in June, a programme in September and a funding source in October (and
// the bank account opened in August, among the accounts).
void insercoesDoAno(DemoEstado &e)
{
    const int ano = e.m.ano;
    e.g.insere("TABPROJATIV", "PROJATIV, NOME, TIPO, INDICADOR, DT_INSERIR",
               {QStringLiteral("2020"), QStringLiteral("Realização do São João d'Aldeia e do Festival de Sanfoneiros do Pajeú"),
                QStringLiteral("2"), QStringLiteral("Indicador: público estimado nos festejos juninos"), QDate(ano, 6, 15)});
    e.g.insere("TABACAO", "PROJATIV, ACAO, NOME", {QStringLiteral("2020"), QStringLiteral("0001"),
                                                   QStringLiteral("Festejos juninos e festival de sanfoneiros")});
    e.g.insere("TABPROGRAMA", "PROGRAMA, NOME, OBJETIVO, DT_INSERIR",
               {QStringLiteral("0018"), QStringLiteral("Juventude Conectada"),
                QStringLiteral("Levar internet sem fio gratuita às praças e escolas do Município."), QDate(ano, 9, 14)});
    e.g.insere("PPATABPROGRAMAS", "PROGRAMA, OBJETIVOS",
               {QStringLiteral("0018"), QStringLiteral("Levar internet sem fio gratuita às praças e escolas do Município.")});
    e.g.insere("VINCODIGO", "VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, TIPO, CLASSE, DT_INSERIR",
               {QStringLiteral("100"), QStringLiteral("031"), QStringLiteral("Convênio Federal - Cultura"),
                QStringLiteral("28"), QStringLiteral("U"), QStringLiteral("1"), QDate(ano, 10, 20)});
}

}

void DemoCadastros::grava(DemoEstado &e)
{
    cliente(e);
    orcamento(e);
    contas(e);
    DemoContas::gravaContasComFalhas(e);
    receitas(e);
    despesas(e);
    pessoas(e);
    if (!e.anterior)
        insercoesDoAno(e);
}
