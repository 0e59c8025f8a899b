#pragma once

#include "shell/Moeda.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class DemoAleatorio;

// The registers of the fictional municipality of the demo, São João
// d'Aldeia (PE), built in memory before anything is written: its entities,
// budget units, programmes and actions, funding sources, expense and revenue
// appropriations, bank accounts, suppliers and the people of the court's
// registers. The same year and scale always build the same registers.
//
// Amounts of money are centavos (Moeda); the budget figures of the catalogue
// are for scale 1 and are multiplied by the scale.
namespace Demo {

// Entity codes (TABEMPRESA.EMPRESA).
enum Entidade { PREFEITURA = 1, CAMARA = 2, SAUDE = 3, PREVIDENCIA = 4, SAAE = 5 };

// How an expense appropriation spends: the commitments it makes in a year.
enum class Gasto {
    Folha,      // monthly payroll (and the 13th salary in December)
    Patronal,   // monthly employer's contribution, paid the next month
    Beneficio,  // monthly pension-fund benefits
    Comum,      // many ordinary commitments, each liquidated and paid once or twice
    Utilidade,  // one estimated commitment in January, a bill every month
    Contrato,   // a few global commitments (contracts), measured monthly
    Obra,       // public works: global commitments, measured monthly
    Divida,     // debt service, paid monthly to the creditors
};

// How a revenue appropriation collects during the year.
enum class Coleta { Diaria, Decendial, Semanal, Mensal, Retencao, Previdencia };

struct EntidadeDemo
{
    int codigo;
    QString nome;
    QString tipo;
    int codAudesp;
    QString cnpj; // formatted
    int codif;    // the entity as a supplier (DESFOR)
};

struct UnidadeDemo
{
    QString codlo;
    int entidade;
    QString nome;
    bool novaEmMarco;
};

struct ProgramaDemo
{
    QString codigo;
    QString nome; // empty: the programme registered without a name
    QString objetivo;
    bool novoEmMarco;
};

struct AcaoDemo
{
    QString projativ;
    QString tipo;
    QString nome;
    QString indicador;
    bool novaEmMarco;
};

struct FonteDemo
{
    QString vingrupo, vincodigo, nome, codigoTce, tipo, fongrupo;
    bool novaEmMarco;
    QString chave() const { return vingrupo + vincodigo; }
};

struct ContaDemo
{
    QString conta;     // DESCON.CONTA, e.g. "23871-4"
    int entidade;
    QString banco, agencia, contac, recur;
    QString balco;     // own chart: 311101 cash, 311201 bank, 311301 investment
    QString balcoTce;  // PCASP
    QString classpi;
    QString tipo;      // FUNDEB kinds
    QString vingrupo, vincodigo;
    Moeda saldoInicial;
    bool novaEmMarco;
    int mesInsercao = 0;       // opened later in the year (0: before it began)
    bool semMovimento = false; // opened for a grant that has not come yet
    bool caixa() const { return balco.startsWith(QLatin1String("3111")); }
};

struct FichaDespesa
{
    int ficha;
    int entidade;
    QString codlo, funcao, subfuncao, programa, projativ, acao;
    QString categoria, grupo, modalidade, elemento; // of the appropriation
    QString vingrupo, vincodigo;
    Gasto gasto;
    int peso;              // share of the entity's budget of its source
    bool creditoEspecial;  // opened in March with no initial appropriation
    Moeda dotacao;         // DESDIS.DOTAC, set by the budget
    Moeda alteracoes;      // sum of the year's changes, set by the budget
    QString cfpro() const { return funcao + '.' + subfuncao + '.' + programa + '.' + projativ + '.' + acao; }
    QString catec() const { return categoria + '.' + grupo + '.' + modalidade + '.' + elemento + ".00"; }
    QString natureza() const { return categoria + '.' + grupo + '.' + modalidade + '.' + elemento; }
};

struct FichaReceita
{
    int ficha;
    int entidade;
    QString codre;       // "1721.01.02.00"
    QString vingrupo, vincodigo;
    Coleta coleta;
    Moeda previsao;      // RECDIS.TOTOR
    bool deduzFundeb;    // 20 % of every receipt goes to FUNDEB
    int fichaDeducao;    // the appropriation of that deduction (CODRE 9510...)
    bool caixa;          // collected in the cash account
    bool novaEmMarco;
    bool extra;          // extra-budgetary (withholdings)
    QString codTce, balcoTce; // extra-budgetary: court code and PCASP account;
                              // a deduction: the court's code of the deduction
    QString nome;        // extra-budgetary: its title
};

// Extra-budgetary expense appropriation through which withheld amounts are
// paid on to their owner.
struct FichaExtra
{
    int ficha;
    int entidade;
    int fichaReceita;  // the withholding it pays
    int codif;         // who receives it
    QString codTce, balcoTce, nome;
};

// Appropriation of the commitments carried over from the year before, per
// entity, source and kind (processed: liquidated in that year).
struct FichaResto
{
    int ficha;
    int entidade;
    QString codlo, vingrupo, vincodigo;
    bool processado;
};

struct FornecedorDemo
{
    int codif;
    QString nome, insmf, codtip, ender, numero, complemento, bairro, cep, cidade, uf, telef, audesp;
    bool juridica;
    int mesEntrada; // first month in which the town buys from it
};

struct AgenteDemo
{
    int codigo;
    QString cpf, rg, orgao, nome, email, tipo;
    QDate data;
};

struct MandatoDemo
{
    int agente;
    QString unidade;
    QDate inicio, fim;
};

struct DividaDemo
{
    int sequencial;
    QString tipo, subtipo, lei, contrato, credor;
    QDate dtlei;
    int codif;         // the creditor as a supplier
    Moeda saldoAnterior;
};

class Municipio
{
public:
    // `anterior`: the registers of the year before the demo's year (no row
    // that the demo year adds in March).
    Municipio(int ano, int escala, bool anterior);

    int ano, escala;
    bool anterior;

    QString nome = QStringLiteral("São João d'Aldeia");
    QList<EntidadeDemo> entidades;
    QList<UnidadeDemo> unidades;
    QList<ProgramaDemo> programas;
    QList<AcaoDemo> acoes;
    QList<FonteDemo> fontes;
    QList<FichaDespesa> despesas;
    QList<FichaReceita> receitas;
    QList<FichaExtra> extras;
    QList<FichaResto> restos;
    QList<ContaDemo> contas;
    QList<FornecedorDemo> fornecedores;
    QList<AgenteDemo> agentes;
    QList<MandatoDemo> ordenadores, gestores;
    QList<DividaDemo> dividas;
    // Transfers between the entities over the year.
    Moeda duodecimo, repasseSaude, aportePrevidencia, repasseSaae;

    // Suppliers of particular roles.
    int codifFolha = 0, codifInss = 0, codifEnergia = 0, codifTelefonia = 0, codifPensionista = 0,
        codifReceitaFederal = 0, codifBnb = 0, codifAgefepe = 0;
    int codifCnpjInvalido = 0;

    const EntidadeDemo &entidade(int codigo) const;
    const FonteDemo &fonte(const QString &vingrupo, const QString &vincodigo) const;
    const FichaReceita &receita(int ficha) const;
    const FichaResto &resto(int entidade, const QString &vingrupo, const QString &vincodigo, bool processado) const;
    const FichaDespesa &despesa(int ficha) const;
    FichaReceita *receitaPorCodigo(int entidade, const QString &codre);
    // The bank account through which an entity moves a source; the cash
    // account when `caixa`.
    const ContaDemo &conta(int entidade, const QString &vingrupo, const QString &vincodigo, bool caixa = false) const;
    const ContaDemo &contaPorNumero(const QString &conta) const;
    // Suppliers an entity may buy from in a month (registered by then).
    QList<int> fornecedoresAte(int mes, bool juridica) const;
    const FornecedorDemo &fornecedor(int codif) const;

    // "dd.mm.yyyy"-free helpers for the demo's dates.
    QDate dia(int mes, int dia) const;      // the day, moved back into the month
    QDate inicioAno() const { return QDate(ano, 1, 1); }
    QDate fimAno() const { return QDate(ano, 12, 31); }
    QDate cadastro() const { return QDate(ano, 1, 2); } // DT_INSERIR of the year's registers

    // Valid fictional taxpayer numbers, formatted.
    static QString cpf(DemoAleatorio &rng);
    static QString cnpj(DemoAleatorio &rng);

private:
    void montaEntidades();
    void montaCadastrosOrcamento();
    void montaFichas();
    void montaContas();
    void montaFornecedores();
    void montaPessoas();
    void montaDividas();
    int proximaFicha = 1;
};

// An amount given in thousands of reais at scale 1: at the municipality's
// scale, and 7 % less in the year before.
Moeda milharesDoAno(const Municipio &m, int milhares);

// An appropriation of a feature's own table, source 100 / `vincodigo`, weight
// 1: functional code "FF.SSS.PPPP.AAAA" (action 0001) and nature "C.G.MM.EE".
FichaDespesa fichaDespesa(const Municipio &m, int ficha, int entidade, const char *codlo, const char *funcional,
                          const char *natureza, const char *vincodigo, Gasto gasto, int milhares);

}
