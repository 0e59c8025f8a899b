#include "accounting/DemoRelacoes.h"

#include "shell/Consulta.h"
#include "shell/Transacao.h"

namespace {

void executa(Transacao &t, const QString &sql, const QVariantList &valores = {})
{
    Consulta q(t, sql);
    for (int i = 0; i < valores.size(); ++i)
        q.parametro(i, valores[i]);
    q.executa();
}

QVariant primeiro(Transacao &t, const QString &sql)
{
    Consulta q(t, sql);
    q.abre();
    return q.proximo() ? q.valor(0) : QVariant();
}

}

void DemoRelacoes::gera(ConexaoFirebird &conexao)
{
    Transacao t(conexao);
    // The sheets enter the register with the year's other extra sheets.
    const QVariant inserido = primeiro(t, QStringLiteral("SELECT MIN(DT_INSERIR) FROM RECDIS WHERE EXTRA = 'S'"));
    const QVariant unidadeCamara =
        primeiro(t, QStringLiteral("SELECT MIN(CODLO) FROM DESDIS WHERE EMPRESA = 2 AND EXTRA = 'N'"));
    const QVariant unidadePrefeitura =
        primeiro(t, QStringLiteral("SELECT MIN(CODLO) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'S'"));

    // Names of the extra revenue sheets; not budget revenue, so not valid for
    // the court's revenue files.
    const QString rectab = QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES (?, ?, 'N')");
    executa(t, rectab, {QStringLiteral("0000.93.01.00"), QStringLiteral("RETENÇÕES DE CONVÊNIOS A RECOLHER")});
    executa(t, rectab, {QStringLiteral("0000.93.02.00"), QStringLiteral("DEPÓSITOS DE DIVERSAS ORIGENS")});

    const QString extra = QStringLiteral("INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO_TCE) VALUES (?, ?, ?)");
    executa(t, extra, {1, 9301, QStringLiteral("218810199")});
    executa(t, extra, {1, 9302, QVariant()});
    executa(t, extra, {2, 9303, QVariant()});

    const QString recdis = QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, FICHA_EXTRA, VINGRUPO, VINCODIGO, BALCO, BALCO_TCE, "
        "COD_TCE, EXP_TCE, INSS, PREV, DT_INSERIR) VALUES (?, 1, ?, 0, 'S', ?, '100', '001', ?, NULL, ?, 'N', 'N', 'N', ?)");
    executa(t, recdis, {9301, QStringLiteral("0000.93.01.00"), 9301, QStringLiteral("323701"), QStringLiteral("10000057"),
                        inserido});
    executa(t, recdis, {9302, QStringLiteral("0000.93.02.00"), 9302, QStringLiteral("212101"), QVariant(), inserido});

    const QString desdis = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, FICHA_EXTRA, BALCO, BALCO_TCE, "
        "COD_TCE, EXP_TCE, DT_INSERIR) VALUES (?, ?, ?, '100', '001', 0, 'S', ?, ?, NULL, ?, 'N', ?)");
    executa(t, desdis, {9303, 1, unidadePrefeitura, 9301, QStringLiteral("323701"), QStringLiteral("20000057"), inserido});
    executa(t, desdis, {9304, 2, unidadeCamara, 9303, QStringLiteral("212101"), QVariant(), inserido});

    // A second FUNDEB deduction of the first deducted revenue, not yet
    // related to the court's code.
    Consulta d(t, QStringLiteral("SELECT FIRST 1 FICHA, CODRE FROM RECORC_DEDUCOES WHERE CODRE_REF STARTING WITH '9510' "
                                 "ORDER BY FICHA, CODRE_REF"));
    d.abre();
    if (d.proximo()) {
        const QVariant ficha = d.valor(0), codre = d.valor(1);
        d.fecha();
        executa(t, QStringLiteral("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR) "
                                  "VALUES (?, '9510.00.00.93', ?, NULL, NULL)"),
                {ficha, codre});
    }

    executa(t, QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE, TIPO, CLASSE, "
                              "DT_INSERIR) VALUES ('100', '093', 'Convênio Estadual - Esporte e Lazer', NULL, NULL, '1', ?)"),
            {inserido});
    t.commit();
}
