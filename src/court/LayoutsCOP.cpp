/*
 * Builds the fourteen COP record layouts as lists of CampoLayout fields, plus the two helpers they
 * share, NivelConta and TipoEntidadeCOP. Each field does one of three things: copies a column of
 * the section's current query row, writes a fixed text, or computes its text with a lambda when
 * the record is built. Lambdas that read ContextoCOP capture it by reference. A layout must
 * therefore not outlive its context, and it shows what the section stored there just before the
 * record is built, not what was there when the layout was made. The widths add up to the record
 * lengths listed in the header, with each amount taking 18.
 */
#include "court/LayoutsCOP.h"

#include "shell/Consulta.h"
#include "shell/FuncoesTce.h"

namespace {

using C = CampoLayout;

// A fixed field exactly as wide as its text, so "00000" takes five characters and "R" takes one.
C fixo(const QString &texto)
{
    return C::fixo(int(texto.size()), texto);
}

// A fixed field of width n holding an empty text; its width is all it adds to the record.
C branco(int n)
{
    return C::fixo(n, QString());
}

// ValorSinal(0).
C zero()
{
    // The lambda ignores the row and returns a default Moeda, so this field is an amount of zero
    // in every record.
    return C::valorSinal([](const Consulta &) { return Moeda(); });
}

// An amount read from the named column of the current row.
C valor(const QString &coluna)
{
    return C::valorSinal(coluna);
}

// The digits of the column, cut or filled to the width.
C digitos(int largura, const QString &coluna)
{
    // The lambda copies the column name and reads the row only when the record is built.
    return C::regraPropria(largura, [coluna](const Consulta &q) { return SoNumeros(q.texto(coluna)); });
}

// Two characters read from c.mes when each record is built, so every record of a run carries the
// end date's month.
C mes(const ContextoCOP &c)
{
    return C::regraPropria(2, [&c](const Consulta &) { return c.mes; });
}

// The ledger level, worked out per row by NivelConta from the row's BALCO and EMPRESA columns, so
// records C, T and M never read a NIVEL column.
C nivel(int largura)
{
    return C::regraPropria(largura, [](const Consulta &q) {
        return NivelConta(q.texto(QStringLiteral("BALCO")), q.inteiro(QStringLiteral("EMPRESA")));
    });
}

}

// Starts from the entity's default, and each longer run of zeros overrides it. The tests use
// mid(), so a code shorter than six characters fails them all and keeps "5" or "6". Example: for
// "1120000000", "00" at indices 4 to 5 gives "4", then "000" at 3 to 5 gives "3". Index 2 holds
// "2", so the result stays "3". For "1000000000" the last test gives "1".
QString NivelConta(const QString &balco, qint64 empresa)
{
    QString n = empresa != 0 ? QStringLiteral("6") : QStringLiteral("5");
    if (balco.mid(4, 2) == u"00")
        n = QStringLiteral("4");
    if (balco.mid(3, 3) == u"000")
        n = QStringLiteral("3");
    if (balco.mid(2, 4) == u"0000")
        n = QStringLiteral("2");
    if (balco.mid(1, 5) == u"00000")
        n = QStringLiteral("1");
    return n;
}

// The kind is trimmed before lookup, so " 4" gives "2"; value() returns an empty string for any
// kind not in the table.
QString TipoEntidadeCOP(const QString &tipo)
{
    static const QHash<QString, QString> codigos = {{QStringLiteral("1"), QStringLiteral("1")},
                                                    {QStringLiteral("4"), QStringLiteral("2")},
                                                    {QStringLiteral("6"), QStringLiteral("3")},
                                                    {QStringLiteral("5"), QStringLiteral("4")},
                                                    {QStringLiteral("2"), QStringLiteral("5")},
                                                    {QStringLiteral("8"), QStringLiteral("6")}};
    return codigos.value(tipo.trimmed());
}

namespace LayoutsCOP {

// Header record: a blank, the year, the starting month, the ending month, the entity's name, the
// digits of its CGC, its kind mapped by TipoEntidadeCOP and a fixed "00000". That makes
// 1+4+2+2+80+18+1+5 = 113 characters.
LayoutRegistro identificacao(const ContextoCOP &c)
{
    return {branco(1),
            C::regraPropria(4, [&c](const Consulta &) { return c.ano; }),
            C::regraPropria(2, [&c](const Consulta &) { return c.mesInicial; }),
            mes(c),
            C::coluna(80, QStringLiteral("NOME")),
            digitos(18, QStringLiteral("CGC")),
            C::regraPropria(1, [](const Consulta &q) { return TipoEntidadeCOP(q.texto(QStringLiteral("TIPO"))); }),
            fixo(QStringLiteral("00000"))};
}

// Revenue record: the forecast and collected amounts come from the row's columns, while the month
// comes from the context.
LayoutRegistro receitas(const ContextoCOP &c)
{
    return {fixo(QStringLiteral("R")),
            C::coluna(5, QStringLiteral("FICHA")),
            digitos(10, QStringLiteral("CODRE")),
            C::texto(80, QStringLiteral("NOMRE")),
            mes(c),
            valor(QStringLiteral("PREVISAO")),
            valor(QStringLiteral("ARRECADADO")),
            C::coluna(1, QStringLiteral("TIPO")),
            branco(15),
            fixo(QStringLiteral("00000")),
            C::coluna(5, QStringLiteral("FONGRUPO"))};
}

LayoutRegistro despesas(const ContextoCOP &c)
{
    // movimento(i) binds index i of c.despesa, following the order ContextoCOP lists. The zero()
    // after ANULADO fills a slot that no movement feeds. CATEC is written twice, once as 10 digits
    // and once as 15.
    const auto movimento = [&c](int i) { return C::valorSinal([&c, i](const Consulta &) { return c.despesa[i]; }); };
    return {fixo(QStringLiteral("D")),
            C::coluna(5, QStringLiteral("FICHA")),
            C::coluna(5, QStringLiteral("ORGAO")),
            C::coluna(5, QStringLiteral("UNIDADE")),
            C::coluna(5, QStringLiteral("FUNCAO")),
            C::coluna(5, QStringLiteral("SUBFUNCAO")),
            C::coluna(5, QStringLiteral("PROGRAMA")),
            C::coluna(1, QStringLiteral("TIPO_ACAO")),
            C::coluna(6, QStringLiteral("PROJATIV")),
            C::coluna(6, QStringLiteral("ACAO")),
            digitos(10, QStringLiteral("CATEC")),
            C::coluna(5, QStringLiteral("FONGRUPO")),
            C::coluna(1, QStringLiteral("TIPO_DESPESA")),
            C::texto(80, QStringLiteral("NOME")),
            mes(c),
            valor(QStringLiteral("DOTAC")),
            movimento(0), // SUPLEMENTADO
            movimento(1), // REDUZIDO
            movimento(2), // EMPENHADO
            movimento(3), // ANULADO
            zero(),
            movimento(4), // LIQUIDADO
            movimento(5), // ESTORNADO
            movimento(6), // PAGO
            movimento(7), // PAGO_ESTORNADO
            movimento(8), // RETIDO
            movimento(9), // RETIDO_ESTORNADO
            fixo(QStringLiteral("1")),
            digitos(15, QStringLiteral("CATEC")),
            zero(),
            fixo(QStringLiteral("00000")),
            zero(),
            fixo(QStringLiteral("N")),
            branco(15)};
}

LayoutRegistro recursos(const ContextoCOP &c)
{
    // total(i) binds c.recurso[i], which holds the group totals the section stores before each
    // record.
    const auto total = [&c](int i) { return C::valorSinal([&c, i](const Consulta &) { return c.recurso[i]; }); };
    return {fixo(QStringLiteral("U")),
            C::coluna(5, QStringLiteral("FUNCAO")),
            C::coluna(5, QStringLiteral("SUBFUNCAO")),
            C::coluna(5, QStringLiteral("PROGRAMA")),
            mes(c),
            total(0), // EMPENHADO_ORD
            total(1), // EMPENHADO_VIN
            total(2), // LIQUIDADO_ORD
            total(3), // LIQUIDADO_VIN
            total(4), // PAGO_ORD
            total(5), // PAGO_VIN
            digitos(15, QStringLiteral("CATEC"))};
}

// The chart-of-accounts record takes its level straight from the NIVEL column and needs no
// context, unlike C, T and M, which compute the level.
LayoutRegistro planoContas()
{
    return {fixo(QStringLiteral("B")),
            C::coluna(10, QStringLiteral("BALCO")),
            C::texto(80, QStringLiteral("TITCO")),
            C::coluna(1, QStringLiteral("D_C")),
            C::coluna(1, QStringLiteral("NIVEL")),
            fixo(QStringLiteral("1")),
            branco(15),
            C::coluna(1, QStringLiteral("SISTEMA"))};
}

// Most of this record's trailing fields are blanks or zero amounts; only the account, its level,
// its title, the month and the debit and credit columns vary per row.
LayoutRegistro contabeis(const ContextoCOP &c)
{
    return {fixo(QStringLiteral("C")),
            C::coluna(6, QStringLiteral("BALCO")),
            nivel(10),
            C::texto(80, QStringLiteral("TITCO")),
            mes(c),
            zero(),
            valor(QStringLiteral("DEBIT")),
            valor(QStringLiteral("CREDI")),
            fixo(QStringLiteral("1")),
            branco(15),
            zero(),
            branco(5),
            branco(10),
            zero(), zero(), zero(), zero(), zero(),
            branco(3),
            fixo(QStringLiteral("Re")),
            branco(3), branco(3), branco(16),
            zero(), zero(),
            branco(5),
            zero(), zero(),
            fixo(QStringLiteral("Ou")),
            branco(20), branco(8)};
}

// Same leading fields as "C", but the record ends after blanks of 6 and 10 characters, giving 203
// characters.
LayoutRegistro balancete(const ContextoCOP &c)
{
    return {fixo(QStringLiteral("T")),
            C::coluna(6, QStringLiteral("BALCO")),
            nivel(10),
            C::texto(80, QStringLiteral("TITCO")),
            mes(c),
            zero(),
            valor(QStringLiteral("DEBIT")),
            valor(QStringLiteral("CREDI")),
            fixo(QStringLiteral("1")),
            branco(15),
            zero(),
            branco(6),
            branco(10)};
}

// The orgaos and projetos records both start with "1" and differ only in their fields and lengths
// (171 against 494).
LayoutRegistro orgaos()
{
    return {fixo(QStringLiteral("1")),
            C::coluna(5, QStringLiteral("ORGAO")),
            C::texto(80, QStringLiteral("NORCAO")),
            C::coluna(5, QStringLiteral("UNIDADE")),
            C::texto(80, QStringLiteral("NUNIDADE"))};
}

LayoutRegistro projetos()
{
    return {fixo(QStringLiteral("1")),
            C::coluna(1, QStringLiteral("TIPO")),
            C::coluna(6, QStringLiteral("PROJATIV")),
            C::texto(80, QStringLiteral("NOME")),
            branco(6),
            branco(80),
            C::texto(320, QStringLiteral("INDICADOR"))};
}

LayoutRegistro programas()
{
    return {fixo(QStringLiteral("3")),
            C::coluna(5, QStringLiteral("PROGRAMA")),
            C::texto(80, QStringLiteral("NOME")),
            C::texto(320, QStringLiteral("OBJETIVO"))};
}

LayoutRegistro fontes()
{
    return {fixo(QStringLiteral("4")),
            C::coluna(5, QStringLiteral("FONGRUPO")),
            C::texto(80, QStringLiteral("FONGRUPODESC")),
            branco(15)};
}

LayoutRegistro excesso(const ContextoCOP &c)
{
    // Column names of the monthly forecast in the query, January first; index m also picks
    // arrecadadoMes[m].
    static const char *const meses[] = {"VJANEIRO", "VFEVEREIRO", "VMARCO",    "VABRIL",   "VMAIO",     "VJUNHO",
                                        "VJULHO",   "VAGOSTO",    "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
    LayoutRegistro l = {fixo(QStringLiteral("E")),
                        C::regraPropria(4, [&c](const Consulta &) { return c.anoFinal; }),
                        valor(QStringLiteral("TOTOR"))};
    // Example: a March forecast of 1000.00 with 800.00 collected writes 200.00. A month that
    // collected more than its forecast writes a negative amount, which ValorSinal carries.
    for (int m = 0; m < 12; ++m) {
        // coluna is copied into each lambda, so every month's field keeps its own column after the
        // loop ends.
        const QString coluna = QString::fromLatin1(meses[m]);
        // The month's forecast less what was collected in it.
        l << C::valorSinal([&c, coluna, m](const Consulta &q) { return q.moeda(coluna) - c.arrecadadoMes[m]; });
    }
    return l;
}

// Movement record: like "C", but its level field is 15 wide and it carries the end date's year
// before the month.
LayoutRegistro movimento(const ContextoCOP &c)
{
    return {fixo(QStringLiteral("M")),
            C::coluna(10, QStringLiteral("BALCO")),
            nivel(15),
            C::texto(80, QStringLiteral("TITCO")),
            C::regraPropria(4, [&c](const Consulta &) { return c.anoFinal; }),
            mes(c),
            branco(10), branco(10), branco(16),
            fixo(QStringLiteral("Ou")),
            branco(20), branco(8),
            zero(),
            valor(QStringLiteral("DEBIT")),
            valor(QStringLiteral("CREDI")),
            zero(),
            zero()};
}

LayoutRegistro restos()
{
    // The month comes from the row's MES column through CodigoNumerico at width 2, not from the
    // context, so each row can carry its own month.
    return {fixo(QStringLiteral("O")),
            C::regraPropria(2, [](const Consulta &q) { return CodigoNumerico(q.texto(QStringLiteral("MES")), 2); }),
            valor(QStringLiteral("VALOR"))};
}

}
